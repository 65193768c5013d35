/*
 * Keeps feedback that could not be delivered in one JSON file and posts it again later. Each
 * operation reads the whole list from that file, and those that change it write the whole list
 * back, so the file is the only record; memory holds just the ids whose answers are awaited.
 * keep() adds a body, sendPending() counts an attempt and posts through FeedbackSender, and
 * answered() then removes the item or leaves it for another try.
 */
#include "app/feedback_outbox.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <optional>

#include "app/feedback_sender.h"
#include "engine/damaged_file.h"
#include "engine/files.h"
#include "engine/log.h"
#include "host/network.h"

namespace fs = std::filesystem;

namespace {

// Room for every item at its largest, escaped, and the frame around them.
constexpr std::uintmax_t kMaxFileBytes =
    FeedbackOutbox::kMaxItems * FeedbackOutbox::kMaxBodyBytes * 2 + 4096;

// All or nothing: a single item with a missing, wrongly typed or oversized field rejects the whole
// text, and load() then treats the file as damaged.
std::optional<std::vector<FeedbackOutbox::Item>> parseOutbox(const std::string& text) {
    rapidjson::Document doc;
    // The iterative parser keeps deep nesting off the call stack, so a damaged file cannot
    // overflow it.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;
    const rapidjson::Value& root = doc;
    const auto items = root.FindMember("items");
    if (items == root.MemberEnd() || !items->value.IsArray()) return std::nullopt;
    std::vector<FeedbackOutbox::Item> out;
    for (const rapidjson::Value& v : items->value.GetArray()) {
        if (!v.IsObject()) return std::nullopt;
        const auto id = v.FindMember("id");
        const auto attempts = v.FindMember("attempts");
        const auto body = v.FindMember("body");
        if (id == v.MemberEnd() || !id->value.IsInt64() || attempts == v.MemberEnd() ||
            !attempts->value.IsInt() || body == v.MemberEnd() || !body->value.IsString() ||
            body->value.GetStringLength() > FeedbackOutbox::kMaxBodyBytes)
            return std::nullopt;
        // A negative count is raised to 0, so -3 is read as no attempts yet.
        out.push_back({id->value.GetInt64(), std::max(0, attempts->value.GetInt()),
                       std::string(body->value.GetString(), body->value.GetStringLength())});
    }
    // keep() appends, so the oldest items stand at the front and are the ones cut when the file
    // holds too many.
    if (out.size() > FeedbackOutbox::kMaxItems)
        out.erase(out.begin(), out.end() - FeedbackOutbox::kMaxItems);
    return out;
}

}  // namespace

// Lives until the process exits, which the callbacks made in sendPending() rely on: they hold a
// plain pointer to the outbox.
FeedbackOutbox& FeedbackOutbox::shared() {
    static FeedbackOutbox outbox;
    return outbox;
}

fs::path FeedbackOutbox::file() const {
    // By its own path in the data folder, never through the resource search.
    return engine::files().writableDir() / kFileName;
}

std::vector<FeedbackOutbox::Item> FeedbackOutbox::load() const {
    const fs::path path = file();
    std::error_code ec;
    // A missing file is the normal empty state, since save() deletes the file when the list is
    // empty.
    if (!fs::exists(path, ec)) return {};
    const std::uintmax_t size = fs::file_size(path, ec);
    // The size is checked before reading, so an oversized file is never loaded into memory; it
    // goes the same way as a damaged one.
    if (!ec && size <= kMaxFileBytes) {
        if (std::optional<std::string> text = engine::readFileText(path)) {
            if (auto items = parseOutbox(*text)) return *items;
        }
    }
    engine::logf("feedback outbox %s is damaged", path.string().c_str());
    engine::moveDamagedFileAside(path, "feedback outbox");
    return {};
}

bool FeedbackOutbox::save(const std::vector<Item>& items) const {
    const fs::path path = file();
    // Removing a file that does not exist sets no error, so saving an empty list twice succeeds
    // both times.
    if (items.empty()) {
        std::error_code ec;
        fs::remove(path, ec);
        return !ec;
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("items");
    writer.StartArray();
    for (const Item& item : items) {
        writer.StartObject();
        writer.Key("id");
        writer.Int64(item.id);
        writer.Key("attempts");
        writer.Int(item.attempts);
        writer.Key("body");
        writer.String(item.body.data(), static_cast<rapidjson::SizeType>(item.body.size()));
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return engine::writeFileAtomically(path, std::string(buffer.GetString(), buffer.GetSize()));
}

// `attempts` is the number of posts already made for this body: 0 when it was kept offline, 1
// after a first failed post. True is returned only once the file has been written.
bool FeedbackOutbox::keep(const std::string& body, int attempts) {
    if (body.size() > kMaxBodyBytes) {
        engine::logf("feedback outbox: a feedback of %zu bytes is too large to keep", body.size());
        return false;
    }
    std::vector<Item> items = load();
    // The new id is one above the highest in the file: kept ids 3 and 7 give 8, an empty list
    // gives 1.
    long long next = 1;
    for (const Item& item : items) next = std::max(next, item.id + 1);
    while (items.size() >= kMaxItems) {
        engine::logf("feedback outbox: full, the oldest kept feedback %lld is given up",
                     items.front().id);
        items.erase(items.begin());
    }
    items.push_back({next, attempts, body});
    if (!save(items)) {
        engine::logLine("feedback outbox: cannot write the outbox, the feedback is lost");
        return false;
    }
    engine::logf("feedback outbox: feedback %lld kept to send at a later start", next);
    return true;
}

std::vector<FeedbackOutbox::Item> FeedbackOutbox::items() const {
    return load();
}

// Returns how many posts were started, not how many arrived. Without a network it leaves before
// counting, so being offline uses up no attempts.
int FeedbackOutbox::sendPending() {
    std::vector<Item> items = load();
    if (items.empty()) return 0;
    if (!Network::isNetworkAvailable()) {
        engine::logf("feedback outbox: %zu waiting, no network", items.size());
        return 0;
    }
    std::vector<const Item*> now;
    for (Item& item : items) {
        // An item still waiting for its answer is skipped, otherwise a second call would post it
        // twice and count it twice.
        if (inFlight_.count(item.id)) continue;
        ++item.attempts;
        inFlight_.insert(item.id);
        // The pointers stay valid because `items` is not resized after this; answered() works on a
        // list of its own.
        now.push_back(&item);
    }
    // The attempts are counted before the posts go, so one that never answers still counts.
    save(items);
    for (const Item* item : now) {
        engine::logf("feedback outbox: sending kept feedback %lld (attempt %d)", item->id,
                     item->attempts);
        // The id is copied because `item` points into a local vector that may be gone when the
        // answer comes.
        const long long id = item->id;
        FeedbackSender::post(item->body, [this, id](bool succeeded, const std::string& error) {
            answered(id, succeeded, error);
        });
    }
    return static_cast<int>(now.size());
}

void FeedbackOutbox::answered(long long id, bool succeeded, const std::string& error) {
    // Freed whatever the outcome, so that a failed item can be posted again by a later
    // sendPending().
    inFlight_.erase(id);
    // Read afresh, because keep() may have changed the file since the post went out; it may even
    // have dropped this item to make room, and then there is nothing to update.
    std::vector<Item> items = load();
    const auto it =
        std::find_if(items.begin(), items.end(), [id](const Item& i) { return i.id == id; });
    if (it == items.end()) return;
    if (succeeded) {
        engine::logf("feedback outbox: kept feedback %lld sent, removed", id);
        items.erase(it);
    } else if (it->attempts >= kMaxAttempts) {
        // sendPending() raised the count before posting, so it already includes the attempt that
        // has just failed.
        engine::logf(
            "feedback outbox: kept feedback %lld failed again (%s), given up after %d "
            "attempts",
            id, error.c_str(), it->attempts);
        items.erase(it);
    } else {
        engine::logf("feedback outbox: kept feedback %lld failed (%s), kept for the next start", id,
                     error.c_str());
        // No save is needed: the list is unchanged and the raised count was stored before the
        // post.
        return;
    }
    save(items);
}
