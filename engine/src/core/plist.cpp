// XML property lists read with pugixml into generic values.
#include "engine/plist.h"

#include <pugixml.hpp>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

namespace {

// Deep enough for any real atlas or settings file; hostile nesting fails instead of
// exhausting the stack.
constexpr int kMaxDepth = 128;

// Walks the element tree by recursion: read() turns one element into a Value and hands a dict to
// readDict(), which calls read() for each value inside. A false return goes straight up to
// parsePlist(); out may be half filled by then and must be dropped.
struct PlistReader {
    std::string error;

    // Returns false in every case, so a caller can report and leave in one statement; the first
    // message is the one kept.
    bool fail(const std::string& why) {
        if (error.empty()) error = why;
        return false;
    }

    // depth counts the containers around this element. The top element has depth 0, so an element
    // inside 128 containers is still read and one inside 129 fails.
    bool read(const pugi::xml_node& node, Value& out, int depth) {
        if (depth > kMaxDepth) return fail("nesting too deep");
        const std::string tag = node.name();
        if (tag == "dict") return readDict(node, out, depth);
        if (tag == "array") {
            ValueVector& v = out.vector();
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                // Text between the elements is not an item.
                if (child.type() != pugi::node_element) continue;
                Value item;
                if (!read(child, item, depth + 1)) return false;
                v.push_back(std::move(item));
            }
            return true;
        }
        if (tag == "string" || tag == "date") {
            // An empty element gives an empty string, since child_value() returns "" and not null
            // when there is no text. A date stays plain text.
            out = Value(std::string(node.child_value()));
            return true;
        }
        if (tag == "data") {
            // Base64 text; the line breaks and indentation inside are not part of it.
            std::string text;
            // The cast is needed because std::isspace is undefined for negative values, which a
            // plain char can hold. The Base64 text is stored still encoded.
            for (const char* p = node.child_value(); *p; ++p)
                if (!std::isspace(static_cast<unsigned char>(*p))) text += *p;
            out = Value(text);
            return true;
        }
        if (tag == "integer") return readInteger(node, out);
        if (tag == "real") {
            const char* text = node.child_value();
            char* end = nullptr;
            double d = std::strtod(text, &end);
            // strtod leaves end at the start when it finds no number, which also catches an empty
            // element.
            if (end == text) return fail("bad real \"" + std::string(text) + "\"");
            out = Value(d);
            return true;
        }
        if (tag == "true" || tag == "false") {
            out = Value(tag == "true");
            return true;
        }
        return fail("unknown element <" + tag + ">");
    }

    // Keys and values must alternate. haveKey is true between a <key> and its value, so two keys
    // in a row, a value without a key and a key at the end each fail.
    bool readDict(const pugi::xml_node& node, Value& out, int depth) {
        ValueMap& m = out.map();
        std::string key;
        bool haveKey = false;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") == 0) {
                if (haveKey) return fail("key \"" + key + "\" without a value");
                key = child.child_value();
                haveKey = true;
                continue;
            }
            if (!haveKey) return fail(std::string("value <") + child.name() + "> without a key");
            Value v;
            if (!read(child, v, depth + 1)) return false;
            // A key that appears twice keeps its last value.
            m[key] = std::move(v);
            haveKey = false;
        }
        if (haveKey) return fail("key \"" + key + "\" without a value");
        return true;
    }

    // The result is an int where it fits and a double otherwise: 2147483647 stays an int, while
    // 3000000000 becomes the double 3000000000.0.
    bool readInteger(const pugi::xml_node& node, Value& out) {
        const char* text = node.child_value();
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // send a small number down the double path.
        errno = 0;
        long long n = std::strtoll(text, &end, 10);
        if (end == text) return fail("bad integer \"" + std::string(text) + "\"");
        // Too large for the value's int: keep the magnitude as a double rather than wrap.
        if (errno == ERANGE || n > std::numeric_limits<int>::max() ||
            n < std::numeric_limits<int>::min())
            out = Value(std::strtod(text, nullptr));
        else
            out = Value(static_cast<int>(n));
        return true;
    }
};

}  // namespace

// Each failure is logged here and gives nullopt, so a caller never sees a partly read value. The
// what argument just names the source in those messages.
std::optional<Value> parsePlist(const std::string& xml, const std::string& what) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        logf("plist: cannot parse %s: %s at offset %td", what.c_str(), parsed.description(),
             parsed.offset);
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("plist");
    if (!root) {
        logf("plist: cannot parse %s: no <plist> element", what.c_str());
        return std::nullopt;
    }
    pugi::xml_node top;
    // The first element is the value of the whole list; elements after it are ignored. Without
    // one, top stays a null node, which tests false below.
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) {
            top = child;
            break;
        }
    if (!top) {
        logf("plist: cannot parse %s: empty <plist>", what.c_str());
        return std::nullopt;
    }
    PlistReader reader;
    Value out;
    if (!reader.read(top, out, 0)) {
        logf("plist: cannot parse %s: %s", what.c_str(), reader.error.c_str());
        return std::nullopt;
    }
    return out;
}

// Passes the name on as what, so that a parse error in the log tells which file it came from.
std::optional<Value> readPlist(const std::string& name) {
    std::optional<std::string> text = files().readText(name);
    if (!text) {
        logf("plist: cannot read %s", name.c_str());
        return std::nullopt;
    }
    return parsePlist(*text, name);
}

}  // namespace engine
