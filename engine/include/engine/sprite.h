// Sprites: a picture from an image file or from a sprite frame, sized in design units (pixels
// divided by the content scale factor), anchored at its centre by default. Nine-slice sprites
// stretch the middle of a picture and keep its corners (cap insets). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

// Where a named picture comes from.
enum class PictureSource { File, Frame };

class Sprite : public Node {
public:
    // An empty sprite: draws nothing, size 0, until given a picture.
    Sprite();
    // From an image file through the search paths; an empty sprite (and a log line) if missing.
    static std::shared_ptr<Sprite> fromFile(const std::string& file);
    // From a frame of a loaded atlas; an empty sprite (and a log line) if unknown.
    static std::shared_ptr<Sprite> fromFrame(const std::string& frameName);
    static std::shared_ptr<Sprite> fromPicture(const std::string& name, PictureSource source);

    // Change the picture; the content size follows it. False when it could not be found (the
    // sprite then keeps its old picture).
    bool setFile(const std::string& file);
    bool setFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFramePtr frame);
    void setTexture(TexturePtr texture);  // the whole texture
    void clearPicture();                  // becomes empty

    const SpriteFramePtr& spriteFrame() const { return frame_; }
    bool hasPicture() const { return frame_ != nullptr; }

    ~Sprite() override;

protected:
    void draw(Renderer& renderer, const Transform& world, std::uint8_t opacity,
              Color3 color) override;
    void runningChanged(bool running) override;

private:
    SpriteFramePtr frame_;
};

// Cap insets are a rectangle in the picture's design units (x, y from the top-left of the
// picture); the parts outside it keep their size, the middle stretches to the content size.
class NineSliceSprite : public Node {
public:
    NineSliceSprite();
    // `rect` (optional, design units from the picture's top-left) picks part of the file.
    // Empty cap insets mean the middle third each way.
    static std::shared_ptr<NineSliceSprite> fromFile(const std::string& file, Rect rect = {},
                                                     Rect capInsets = {});
    static std::shared_ptr<NineSliceSprite> fromFrame(const std::string& frameName,
                                                      Rect capInsets = {});

    void setPicture(SpriteFramePtr frame, Rect capInsets);
    Rect capInsets() const { return caps_; }
    // The picture's own size in design units.
    Size originalSize() const { return original_; }

    // The nine destination rectangles in node coordinates, row by row from the bottom-left
    // (empty pieces have zero size). For tests and for the renderer.
    struct Piece {
        Rect dest;       // node coordinates
        Rect pixelRect;  // texture pixels, top-left origin
    };
    std::vector<Piece> pieces() const;

protected:
    void draw(Renderer& renderer, const Transform& world, std::uint8_t opacity,
              Color3 color) override;

private:
    SpriteFramePtr frame_;
    Rect caps_;
    Size original_;
};

}  // namespace engine
