// Conversions of the generic value. None of them throws: host data and analytics parameters come
// from outside, so a value of the wrong kind quietly converts or gives the zero value.
#include "engine/value.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// Double to int without undefined behaviour: NaN gives 0, out-of-range values clamp.
int clampToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

// A decimal number at the start of `s` (after blanks), or nullopt-like false.
bool parseDecimal(const std::string& s, double& out) {
    const char* begin = s.c_str();
    char* end = nullptr;
    out = std::strtod(begin, &end);
    return end != begin;
}

const ValueVector& emptyVector() {
    static const ValueVector v;
    return v;
}

const ValueMap& emptyMap() {
    static const ValueMap m;
    return m;
}

}  // namespace

int Value::asInt() const {
    switch (type()) {
        case Type::Int:
            return std::get<int>(data_);
        case Type::Double:
            return clampToInt(std::get<double>(data_));
        case Type::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::String: {
            const std::string& s = std::get<std::string>(data_);
            // Whole integers parse exactly; "3.7" and "1e3" go through double.
            char* end = nullptr;
            errno = 0;
            long long n = std::strtoll(s.c_str(), &end, 10);
            if (end != s.c_str() && *end == '\0' && errno == 0) return clampToInt(double(n));
            double d = 0;
            return parseDecimal(s, d) ? clampToInt(d) : 0;
        }
        default:
            return 0;
    }
}

double Value::asDouble() const {
    switch (type()) {
        case Type::Int:
            return std::get<int>(data_);
        case Type::Double:
            return std::get<double>(data_);
        case Type::Bool:
            return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::String: {
            double d = 0;
            return parseDecimal(std::get<std::string>(data_), d) ? d : 0.0;
        }
        default:
            return 0.0;
    }
}

bool Value::asBool() const {
    switch (type()) {
        case Type::Int:
            return std::get<int>(data_) != 0;
        case Type::Double:
            return std::get<double>(data_) != 0.0;
        case Type::Bool:
            return std::get<bool>(data_);
        case Type::String: {
            const std::string& s = std::get<std::string>(data_);
            if (s == "true" || s == "yes") return true;
            double d = 0;
            return parseDecimal(s, d) && d != 0.0;
        }
        default:
            return false;
    }
}

std::string Value::asString() const {
    switch (type()) {
        case Type::Int:
            return std::to_string(std::get<int>(data_));
        case Type::Double: {
            // Shortest text that reads back to the same double.
            char buf[64];
            auto res = std::to_chars(buf, buf + sizeof buf, std::get<double>(data_));
            return std::string(buf, res.ptr);
        }
        case Type::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        case Type::String:
            return std::get<std::string>(data_);
        default:
            return "";
    }
}

const ValueVector& Value::asVector() const {
    if (auto* v = std::get_if<ValueVector>(&data_)) return *v;
    return emptyVector();
}

const ValueMap& Value::asMap() const {
    if (auto* m = std::get_if<ValueMap>(&data_)) return *m;
    return emptyMap();
}

ValueVector& Value::vector() {
    // In place: assigning a temporary trips a false uninitialised-use warning in GCC 12.
    if (type() != Type::Vector) data_.emplace<ValueVector>();
    return std::get<ValueVector>(data_);
}

ValueMap& Value::map() {
    if (type() != Type::Map) data_.emplace<ValueMap>();
    return std::get<ValueMap>(data_);
}

}  // namespace engine
