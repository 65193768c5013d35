// Pictures: textures read from image files through the search paths (cached by name), and
// sprite frames (named rectangles of an atlas texture) loaded from atlas property lists into
// the sprite-frame cache.
//
// Atlas format: an XML property list whose root dict has "texture" (the PNG file name, relative
// to the plist's folder) and "frames" (dict: frame name -> dict of integers "x", "y", "w", "h",
// the pixel rectangle in the texture with y from the top).
//
// Sizes in design units are pixel sizes divided by the director's content scale factor.
// Main thread only.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/geometry.h"

namespace engine {

class Texture {
public:
    Texture(std::string name, int pixelWidth, int pixelHeight);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

    // Backend data (pixels and the renderer's copy); engine internal.
    struct Native;
    Native& native() { return *native_; }

private:
    std::string name_;
    int width_;
    int height_;
    std::unique_ptr<Native> native_;
};

using TexturePtr = std::shared_ptr<Texture>;

struct SpriteFrame {
    std::string name;
    TexturePtr texture;
    Rect pixelRect;  // in texture pixels, origin top-left
};

using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

// The texture of an image file found through the search paths, loaded once; nullptr (and a
// log line) when the file is missing or not an image.
TexturePtr loadTexture(const std::string& file);
// Forgets all cached textures (those still used by sprites stay alive with them).
void clearTextureCache();

// The scale pictures are held at once read (held pixels per texture pixel, at most 1): 1 unless
// a window shows them smaller, set by the backend from what the window shows. Sizes and frame
// rectangles stay in texture pixels whatever it is; a picture held below it is read again before
// its next draw.
void setPictureScale(float scale);
float pictureScale();
// The size of the pixels `t` holds now (its picture or the renderer's copy of it).
Size heldPixelSize(Texture& t);

// What the picture caches hold. Both are kept within a budget of the memory their pictures hold
// (checked at the start of every frame): the pictures that nothing but the cache uses any more,
// and the rendered texts of labels.
struct PictureCacheStats {
    std::size_t pictures = 0;          // cached pictures, in use or idle
    std::size_t idlePictureBytes = 0;  // held by the idle ones
    std::size_t idlePictureBudget = 0;
    std::size_t texts = 0;      // rendered texts
    std::size_t textBytes = 0;  // held by them
    std::size_t textBudget = 0;
    std::size_t rendererCopies = 0;  // textures the renderer holds a copy of
};
PictureCacheStats pictureCacheStats();

class SpriteFrameCache {
public:
    // Loads every frame of the atlas plist `plistFile` (found through the search paths) under its
    // name; false (and a log line) on a missing or malformed atlas. Frames of a malformed entry
    // are skipped, the rest are kept.
    bool loadAtlas(const std::string& plistFile);
    // nullptr when no loaded atlas has this frame.
    SpriteFramePtr frame(const std::string& name) const;
    bool has(const std::string& name) const { return frames_.count(name) > 0; }
    std::size_t size() const { return frames_.size(); }
    void add(SpriteFramePtr frame);
    void clear() { frames_.clear(); }

private:
    std::map<std::string, SpriteFramePtr> frames_;
};

SpriteFrameCache& spriteFrames();

}  // namespace engine
