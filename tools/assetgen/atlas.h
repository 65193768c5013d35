// Packs sprite frames into one texture and writes the atlas property list that names them:
// root dict { "texture": PNG name beside the plist, "frames": { name: {x, y, w, h} } }, pixel
// rectangles with y from the top.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

struct Frame {
    std::string name;
    Canvas picture;
    int x = 0, y = 0;  // where it landed in the texture (pixels)
};

constexpr int kAtlasMaxSide = 2048;
constexpr int kAtlasPadding = 2;  // transparent pixels kept around every frame

// Places every frame (shelves, tallest first, ties by name) within kAtlasMaxSide square and
// returns the texture size; false with a message when they do not fit.
bool packFrames(std::vector<Frame>& frames, int* width, int* height, std::string* error);

// Packs `frames`, writes the texture "<stem>.png" beside `plistPath` and the plist itself.
bool writeAtlas(const std::filesystem::path& plistPath, std::vector<Frame>& frames,
                std::string* error);

// XML text of an atlas plist (exposed for the tests' round trip).
std::string atlasPlist(const std::string& textureName, const std::vector<Frame>& frames);

}  // namespace assetgen
