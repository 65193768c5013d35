// Shelf packing is enough here: a few dozen frames, two textures, and the same layout every run.
#include "atlas.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace assetgen {

namespace {

// Turns a list of pictures into one texture and an XML list of their rectangles. writeAtlas drives
// it: packFrames stores a position in each frame and gives the texture size, the pictures are
// copied to those positions, and atlasPlist prints the same positions, so packing has to come
// before both. Names pass through an escape step on their way into the XML. Failures come back as
// false with a message in the caller's error string.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char ch : s) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

}  // namespace

bool packFrames(std::vector<Frame>& frames, int* width, int* height, std::string* error) {
    // Sorting pointers leaves the caller's vector in its own order while positions are still
    // written into its frames.
    std::vector<Frame*> order;
    for (auto& f : frames) order.push_back(&f);
    std::sort(order.begin(), order.end(), [](const Frame* a, const Frame* b) {
        if (a->picture.pixelHeight() != b->picture.pixelHeight())
            return a->picture.pixelHeight() > b->picture.pixelHeight();
        // The name breaks ties in height, so the layout does not depend on the input order as long
        // as names are unique.
        return a->name < b->name;
    });
    int x = kAtlasPadding, y = kAtlasPadding, shelf = 0, usedW = 0;
    for (Frame* f : order) {
        int w = f->picture.pixelWidth(), h = f->picture.pixelHeight();
        // A frame needs padding on both sides, so 2044 pixels is the widest that fits in 2048.
        // Past this check, a frame moved to a new shelf is sure to fit across.
        if (w + 2 * kAtlasPadding > kAtlasMaxSide) {
            *error = "frame " + f->name + " is wider than an atlas";
            return false;
        }
        if (x + w + kAtlasPadding > kAtlasMaxSide) {
            x = kAtlasPadding;
            // Frames come tallest first, so the shelf's height is that of its first frame and
            // later ones cannot stick out below it.
            y += shelf + kAtlasPadding;
            shelf = 0;
        }
        f->x = x, f->y = y;
        x += w + kAtlasPadding;
        shelf = std::max(shelf, h);
        // x already includes the padding to the right of the frame: one 10 pixels wide gives 2 +
        // 10 + 2 = 14, which is rounded up to 16 below.
        usedW = std::max(usedW, x);
    }
    int usedH = y + shelf + kAtlasPadding;
    if (usedH > kAtlasMaxSide) {
        *error = "frames need " + std::to_string(usedH) + " pixels of height, more than " +
                 std::to_string(kAtlasMaxSide) + ": move some to the other atlas";
        return false;
    }
    // Multiples of 4 keep the texture friendly to every uploader.
    *width = std::max(4, (usedW + 3) / 4 * 4);
    *height = std::max(4, (usedH + 3) / 4 * 4);
    return true;
}

std::string atlasPlist(const std::string& textureName, const std::vector<Frame>& frames) {
    // The map orders entries by name, which keeps the text independent of the input order; of two
    // frames with the same name only the later is listed.
    std::map<std::string, const Frame*> sorted;
    for (const auto& f : frames) sorted[f.name] = &f;
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const auto& [name, f] : sorted) {
        xml += "    <key>" + xmlEscape(name) + "</key>\n    <dict>";
        const std::pair<const char*, int> fields[] = {{"x", f->x},
                                                      {"y", f->y},
                                                      {"w", f->picture.pixelWidth()},
                                                      {"h", f->picture.pixelHeight()}};
        for (auto [k, v] : fields)
            xml += std::string("<key>") + k + "</key><integer>" + std::to_string(v) + "</integer>";
        xml += "</dict>\n";
    }
    xml += "  </dict>\n  <key>texture</key>\n  <string>" + xmlEscape(textureName) +
           "</string>\n</dict>\n</plist>\n";
    return xml;
}

bool writeAtlas(const std::filesystem::path& plistPath, std::vector<Frame>& frames,
                std::string* error) {
    int w = 0, h = 0;
    if (!packFrames(frames, &w, &h, error)) return false;
    Canvas texture = Canvas::ofPixels(w, h);
    // The texture starts out transparent and the copies don't overlap, so the padding between
    // frames stays clear.
    for (const auto& f : frames) texture.blitPixels(f.picture, f.x, f.y);
    std::string textureName = plistPath.stem().string() + ".png";
    std::filesystem::path texturePath = plistPath.parent_path() / textureName;
    if (!texture.savePng(texturePath.string())) {
        *error = "cannot write " + texturePath.string();
        return false;
    }
    std::ofstream out(plistPath, std::ios::binary | std::ios::trunc);
    out << atlasPlist(textureName, frames);
    // This also catches a file that could not be opened, since the stream is then already in a
    // failed state.
    if (!out) {
        *error = "cannot write " + plistPath.string();
        return false;
    }
    return true;
}

}  // namespace assetgen
