/*
 * Draws a picture as one textured quad, or as up to nine for a stretchable one. Files, named
 * frames and bare textures given to a Sprite all end in setSpriteFrame, which swaps the frame,
 * sets the content size and keeps the picture index in step. The index is to list a sprite just
 * while it is running and has a frame, so runningChanged and the destructor update it too.
 * NineSliceSprite takes its frame through setPicture, which leaves the index alone, and works out
 * its pieces afresh at each draw.
 */
#include "engine/sprite.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/log.h"
#include "picture_index.h"
#include "renderer.h"

namespace engine {

namespace {
// Texture pixels to design units: at a content scale of 2, a frame of 200 by 100 pixels measures
// 100 by 50.
Size designSizeOf(const SpriteFrame& f) {
    float cs = director().contentScaleFactor();
    return {f.pixelRect.size.width / cs, f.pixelRect.size.height / cs};
}

SpriteFramePtr wholeTexture(TexturePtr t) {
    auto f = std::make_shared<SpriteFrame>();
    f->name = t->name();
    f->pixelRect =
        Rect(0, 0, static_cast<float>(t->pixelWidth()), static_cast<float>(t->pixelHeight()));
    // Moved last, because the name and pixel size above are still read through t.
    f->texture = std::move(t);
    return f;
}
}  // namespace

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

// The result of setFile is dropped: after a failed load the caller gets a sprite without a frame,
// which draws nothing, and not a null pointer.
std::shared_ptr<Sprite> Sprite::fromFile(const std::string& file) {
    auto s = std::make_shared<Sprite>();
    s->setFile(file);
    return s;
}

std::shared_ptr<Sprite> Sprite::fromFrame(const std::string& frameName) {
    auto s = std::make_shared<Sprite>();
    s->setFrame(frameName);
    return s;
}

std::shared_ptr<Sprite> Sprite::fromPicture(const std::string& name, PictureSource source) {
    return source == PictureSource::File ? fromFile(name) : fromFrame(name);
}

bool Sprite::setFile(const std::string& file) {
    TexturePtr t = loadTexture(file);
    // Leaves before the frame is touched, so a failed load keeps the former picture.
    if (!t) return false;
    setSpriteFrame(wholeTexture(std::move(t)));
    return true;
}

bool Sprite::setFrame(const std::string& frameName) {
    SpriteFramePtr f = spriteFrames().frame(frameName);
    if (!f) {
        logf("engine: sprite frame \"%s\" is not loaded", frameName.c_str());
        return false;
    }
    setSpriteFrame(std::move(f));
    return true;
}

Sprite::~Sprite() {
    // The index holds plain pointers, so a sprite destroyed while running has to take itself out.
    if (isRunning() && frame_) detail::unindexPicture(frame_->name, this);
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
    // Must come before frame_ is replaced, since the old name is read from the old frame. A null
    // frame is allowed and sets the content size to zero.
    if (isRunning() && frame_) detail::unindexPicture(frame_->name, this);
    frame_ = std::move(frame);
    if (isRunning() && frame_) detail::indexPicture(frame_->name, this);
    setContentSize(frame_ ? designSizeOf(*frame_) : Size{});
}

// A frame set before the sprite runs was not indexed by setSpriteFrame; it enters the index here
// and leaves it when the sprite stops.
void Sprite::runningChanged(bool running) {
    if (!frame_) return;
    if (running) {
        detail::indexPicture(frame_->name, this);
    } else {
        detail::unindexPicture(frame_->name, this);
    }
}

void Sprite::setTexture(TexturePtr texture) {
    // Null is ignored and the present picture stays; clearPicture is what removes it.
    if (texture) setSpriteFrame(wholeTexture(std::move(texture)));
}

void Sprite::clearPicture() {
    setSpriteFrame(nullptr);
}

void Sprite::draw(Renderer& renderer, const Transform& world, std::uint8_t opacity, Color3 color) {
    if (!frame_ || opacity == 0) return;
    Vec2 q[4];
    // The quad follows the content size, not the frame, so resizing the node after setting its
    // picture stretches the picture.
    quadCorners(world, {0, 0, contentSize().width, contentSize().height}, q);
    renderer.drawTexturedQuad(*frame_->texture, frame_->pixelRect, q,
                              {color.r, color.g, color.b, opacity});
}

// --- nine-slice ---------------------------------------------------------------------------

NineSliceSprite::NineSliceSprite() {
    setAnchorPoint({0.5f, 0.5f});
}

std::shared_ptr<NineSliceSprite> NineSliceSprite::fromFile(const std::string& file, Rect rect,
                                                           Rect capInsets) {
    auto s = std::make_shared<NineSliceSprite>();
    TexturePtr t = loadTexture(file);
    // The node returned here has no frame, so pieces gives an empty list and draw does nothing.
    if (!t) return s;
    auto f = wholeTexture(t);
    // rect is in design units from the picture's top-left corner and is scaled to pixels for the
    // frame. Without a positive width and height it is ignored and the whole picture is used.
    if (rect.size.width > 0 && rect.size.height > 0) {
        float cs = director().contentScaleFactor();
        Rect px(rect.origin.x * cs, rect.origin.y * cs, rect.size.width * cs,
                rect.size.height * cs);
        if (px.maxX() <= t->pixelWidth() && px.maxY() <= t->pixelHeight())
            f->pixelRect = px;
        else
            logf("engine: nine-slice rectangle lies outside \"%s\"; whole picture used",
                 file.c_str());
    }
    s->setPicture(f, capInsets);
    return s;
}

std::shared_ptr<NineSliceSprite> NineSliceSprite::fromFrame(const std::string& frameName,
                                                            Rect capInsets) {
    auto s = std::make_shared<NineSliceSprite>();
    SpriteFramePtr f = spriteFrames().frame(frameName);
    if (!f)
        logf("engine: sprite frame \"%s\" is not loaded", frameName.c_str());
    else
        s->setPicture(f, capInsets);
    return s;
}

// capInsets is the stretchable middle of the picture, in design units from its top-left corner,
// not a set of four border widths.
void NineSliceSprite::setPicture(SpriteFramePtr frame, Rect capInsets) {
    frame_ = std::move(frame);
    original_ = frame_ ? designSizeOf(*frame_) : Size{};
    // Without a usable middle the picture is cut in thirds: one of 90 by 60 gets a middle of 30 by
    // 20 starting at (30, 20).
    if (capInsets.size.width <= 0 || capInsets.size.height <= 0)
        capInsets = Rect(original_.width / 3, original_.height / 3, original_.width / 3,
                         original_.height / 3);
    caps_ = capInsets;
    setContentSize(original_);
}

// Pairs each cell of a three by three grid over the picture with its place in the node, row by row
// from the bottom left. Source sizes come from caps_ and original_, destination sizes from the
// current content size, so only the latter change when the node is resized.
std::vector<NineSliceSprite::Piece> NineSliceSprite::pieces() const {
    std::vector<Piece> out;
    if (!frame_) return out;
    float cs = director().contentScaleFactor();
    const Size o = original_;
    // Source widths (design units): left cap, middle, right cap; heights top, middle, bottom.
    float sl = std::clamp(caps_.minX(), 0.0f, o.width);
    // Each clamp is against what the part before it left, so the three widths add up to the
    // picture's width even when the insets reach past it: a middle starting at 30 and 50 wide in a
    // picture of 60 gives 30, 30 and 0.
    float sm = std::clamp(caps_.size.width, 0.0f, o.width - sl);
    float sr = o.width - sl - sm;
    float st = std::clamp(caps_.minY(), 0.0f, o.height);
    float smh = std::clamp(caps_.size.height, 0.0f, o.height - st);
    float sb = o.height - st - smh;

    Size c = contentSize();
    float dl = sl, dr = sr, db = sb, dt = st;
    // Smaller than its caps: the caps shrink together, the middle vanishes.
    if (c.width < sl + sr && sl + sr > 0) {
        // Caps of 20 and 30 in a node 25 wide give f = 0.5: they become 10 and 15, and dm below is
        // 0.
        float f = c.width / (sl + sr);
        dl *= f;
        dr *= f;
    }
    if (c.height < sb + st && sb + st > 0) {
        float f = c.height / (sb + st);
        db *= f;
        dt *= f;
    }
    float dm = std::max(0.0f, c.width - dl - dr);
    float dmh = std::max(0.0f, c.height - db - dt);

    const float srcX[3] = {0, sl, sl + sm}, srcW[3] = {sl, sm, sr};
    // Rows from the bottom of the node = from the bottom of the picture.
    const float srcY[3] = {st + smh, st, 0}, srcH[3] = {sb, smh, st};
    const float dstX[3] = {0, dl, dl + dm}, dstW[3] = {dl, dm, dr};
    const float dstY[3] = {0, db, db + dmh}, dstH[3] = {db, dmh, dt};
    // A frame may be a part of its texture, so the cell offsets, scaled to pixels, are added to
    // the frame's own origin.
    Vec2 base = frame_->pixelRect.origin;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Piece p;
            p.dest = Rect(dstX[col], dstY[row], dstW[col], dstH[row]);
            p.pixelRect = Rect(base.x + srcX[col] * cs, base.y + srcY[row] * cs, srcW[col] * cs,
                               srcH[row] * cs);
            out.push_back(p);
        }
    }
    return out;
}

void NineSliceSprite::draw(Renderer& renderer, const Transform& world, std::uint8_t opacity,
                           Color3 color) {
    if (!frame_ || opacity == 0) return;
    for (const Piece& p : pieces()) {
        // pieces also returns cells without area, such as a vanished middle or a cap of zero
        // width; they are skipped here.
        if (p.dest.size.width <= 0 || p.dest.size.height <= 0 || p.pixelRect.size.width <= 0 ||
            p.pixelRect.size.height <= 0)
            continue;
        Vec2 q[4];
        quadCorners(world, p.dest, q);
        renderer.drawTexturedQuad(*frame_->texture, p.pixelRect, q,
                                  {color.r, color.g, color.b, opacity});
    }
}

}  // namespace engine
