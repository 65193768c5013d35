// The generator's run: pictures and frames from recipes (drawn on several threads, each into
// its own slot so the output never depends on scheduling), atlases packed from the frames,
// fonts copied, sounds synthesised and the level table written.
#include "generate.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "atlas.h"
#include "contact_sheet.h"
#include "fonts_copy.h"
#include "levels.h"
#include "recipes.h"
#include "sounds.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Turns the manifest into files in a fixed order: pictures and frames are drawn in parallel, their
// results are gathered on the calling thread, the other entries are made one by one, and atlases
// are packed in parallel from the gathered frames. The contact sheet comes last. Workers never
// print or count failures; they leave error text in their own slot, and generate() reports it
// after the join. One bad entry does not stop the others, but it makes the final result 1.
bool ensureParent(const fs::path& p, std::string* error) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    if (ec) *error = "cannot create " + p.parent_path().string() + ": " + ec.message();
    return !ec;
}

// Binary mode matters for the sound data, whose bytes must not go through newline translation.
bool writeBytes(const fs::path& p, const std::string& data, std::string* error) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << data;
    if (!out) *error = "cannot write " + p.string();
    return static_cast<bool>(out);
}

// What drawing one picture entry produced.
struct Drawn {
    // Null when drawing failed early or the picture was already saved as a file; a drawn frame
    // keeps its canvas here until it is moved into its atlas group.
    std::unique_ptr<Canvas> picture;
    std::optional<ContactSheet::Item> thumb;
    std::string error;
};

// Runs on worker threads, so it touches only its own result and reports trouble through
// Drawn::error. The size and recipe checks come first, so a faulty entry returns before a canvas
// is allocated.
Drawn drawEntry(const Entry& e, const fs::path& root, bool wantThumb) {
    Drawn d;
    float w = 0, h = 0;
    if (!e.size(&w, &h)) {
        d.error = e.name + " needs size=WxH";
        return d;
    }
    auto it = recipes().find(e.recipe);
    if (it == recipes().end()) {
        d.error = e.name + " names an unknown recipe '" + e.recipe + "'";
        return d;
    }
    d.picture = std::make_unique<Canvas>(w, h);
    it->second(*d.picture, e);
    // Must come before the save below, which releases the picture. A file that cannot be written
    // therefore still has its thumbnail.
    if (wantThumb) d.thumb = ContactSheet::thumbnail(e.name, e.kind, *d.picture);
    if (e.kind == "file") {
        fs::path target = placedPath(root, e);
        if (!ensureParent(target, &d.error)) return d;
        std::string ext = target.extension().string();
        bool ok = (ext == ".jpg" || ext == ".jpeg")
                      ? d.picture->saveJpg(target.string(), static_cast<int>(e.num("quality", 90)))
                      : d.picture->savePng(target.string());
        if (!ok) d.error = "cannot write " + target.string();
        d.picture.reset();  // files are done; only frames wait for their atlas
    }
    return d;
}

// Runs job(i) for i in [0, n) on a few threads.
template <typename Job>
void parallelFor(size_t n, Job job) {
    // hardware_concurrency() may return 0 when the count is unknown; the clamp then gives one
    // worker.
    unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < workers; ++t)
        pool.emplace_back([&] {
            // The atomic increment hands each index to exactly one worker, and a slow job does not
            // hold up the rest. An exception leaving job would end the program.
            for (size_t i = next++; i < n; i = next++) job(i);
        });
    // The workers hold references to next, job and n, so they must finish before this function
    // returns.
    for (auto& th : pool) th.join();
}

bool makeOther(const Entry& e, const fs::path& root, std::string* error) {
    fs::path target = placedPath(root, e);
    if (e.kind == "atlas" || e.recipe == "alias") return true;  // made elsewhere
    // Made once here because the font copy and the writers below expect the directory to exist.
    if (!ensureParent(target, error)) return false;
    if (e.kind == "font") return copyFont(e, target, error);
    if (e.kind == "sound") {
        // An empty result is how an unknown sound name shows up.
        auto samples = synthesise(e.recipe);
        if (samples.empty()) {
            *error = e.name + " names an unknown sound '" + e.recipe + "'";
            return false;
        }
        return writeBytes(target, wavFile(samples), error);
    }
    if (e.kind == "plist" && e.recipe == "levels")
        return writeBytes(target, levelPlist(levelTable()), error);
    *error = e.name + ": nothing makes a " + e.kind + " with recipe '" + e.recipe + "'";
    return false;
}

}  // namespace

int generate(const Manifest& manifest, const fs::path& root, const fs::path& sheetPath) {
    int failures = 0;
    // Changes a plain int, so it is called only from this thread, never from inside a parallelFor
    // job.
    auto report = [&](const Entry* e, const std::string& why) {
        std::string where = e ? "line " + std::to_string(e->line) + ": " : "";
        std::fprintf(stderr, "assetgen: %s%s\n", where.c_str(), why.c_str());
        ++failures;
    };
    for (const auto& err : manifest.errors) report(nullptr, err);
    // All manifest errors are printed first, then the run ends before any file is written.
    if (failures) return 1;

    std::vector<const Entry*> pictures;
    for (const auto& e : manifest.entries)
        if (e.kind == "file" || e.kind == "frame") pictures.push_back(&e);
    // Sized up front so that each worker assigns to its own element and the vector never
    // reallocates under them.
    std::vector<Drawn> drawn(pictures.size());
    bool wantThumbs = !sheetPath.empty();
    parallelFor(pictures.size(),
                [&](size_t i) { drawn[i] = drawEntry(*pictures[i], root, wantThumbs); });

    ContactSheet sheet;
    // Frames are grouped by their `via` value in manifest order. An atlas later takes the group
    // named like its target's stem, so frames with via "ui" go into ui.plist.
    std::map<std::string, std::vector<Frame>> atlases;
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (!drawn[i].error.empty()) report(pictures[i], drawn[i].error);
        if (drawn[i].thumb) sheet.add(std::move(*drawn[i].thumb));
        if (pictures[i]->kind == "frame" && drawn[i].picture)
            atlases[pictures[i]->via].push_back(
                Frame{pictures[i]->name, std::move(*drawn[i].picture)});
    }
    for (const auto& e : manifest.entries) {
        if (e.kind == "file" || e.kind == "frame") continue;
        std::string error;
        if (!makeOther(e, root, &error)) report(&e, error);
    }
    auto atlasEntries = manifest.ofKind("atlas");
    // One message slot per atlas, for the same reason as `drawn`.
    std::vector<std::string> atlasErrors(atlasEntries.size());
    parallelFor(atlasEntries.size(), [&](size_t i) {
        fs::path target = placedPath(root, *atlasEntries[i]);
        auto& frames = atlases[target.stem().string()];
        if (ensureParent(target, &atlasErrors[i])) writeAtlas(target, frames, &atlasErrors[i]);
    });
    for (size_t i = 0; i < atlasEntries.size(); ++i)
        if (!atlasErrors[i].empty()) report(atlasEntries[i], atlasErrors[i]);
    if (!sheetPath.empty()) {
        std::string error;
        if (!ensureParent(sheetPath, &error) || !sheet.save(sheetPath.string()))
            report(nullptr, "cannot write the contact sheet " + sheetPath.string() + " " + error);
    }
    return failures ? 1 : 0;
}

}  // namespace assetgen
