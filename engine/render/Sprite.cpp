#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return createWithInit(new Sprite()); }

Sprite* Sprite::create(const std::string& imageFile) {
    auto* s = new Sprite();
    // The result is ignored on purpose of the contract: a failed load still returns a sprite,
    // which has no texture and is skipped by draw().
    s->initWithFile(imageFile);
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& imageFile, const Rect& rect) {
    Sprite* s = create(imageFile);
    if (s->getTexture()) s->setTextureRect(rect);
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite();
    s->initWithTexture(texture, texture ? Rect({0, 0}, texture->getContentSize()) : Rect());
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* s = new Sprite();
    s->initWithTexture(texture, rect);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    s->initWithSpriteFrame(frame);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* s = new Sprite();
    s->initWithSpriteFrameName(frameName);
    s->autorelease();
    return s;
}

namespace {

// The sheet's frame of a loose picture, when a loaded sheet holds the whole picture.
SpriteFrame* sheetCopyOf(const std::string& picture) {
    auto& frames = SpriteFrameCache::getInstance();
    // Asked first because looking up an unknown name logs a line, and a picture that lives only in
    // its own file is a normal case here.
    if (!frames.hasSpriteFrame(picture)) return nullptr;
    SpriteFrame* f = frames.spriteFrameByName(picture);
    // A trimmed frame lacks the picture's border, so a rectangle in the picture's own pixels would
    // land in the wrong place on the sheet.
    const bool whole = f && f->getOffset() == Vec2() && f->getRect().size == f->getOriginalSize();
    return whole ? f : nullptr;
}

}  // namespace

Sprite* Sprite::createFromSheetOrFile(const std::string& picture) {
    SpriteFrame* f = sheetCopyOf(picture);
    return f ? createWithSpriteFrame(f) : create(picture);
}

Sprite* Sprite::createFromSheetOrFile(const std::string& picture, const Rect& rect) {
    SpriteFrame* f = sheetCopyOf(picture);
    if (!f) return create(picture, rect);
    Sprite* s = createWithSpriteFrame(f);
    // Shifts the rectangle to the frame's place on the sheet: with the frame at (300, 200), a
    // rectangle at (10, 20) is read from (310, 220).
    s->setTextureRect({f->getRect().origin + rect.origin, rect.size});
    return s;
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& imageFile) {
    init();
    Texture2D* tex = TextureCache::getInstance().addImage(imageFile);
    if (!tex) return false;
    return initWithTexture(tex, Rect({0, 0}, tex->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    init();
    texture_ = texture;
    reshaped();
    setTextureRect(rect);
    return texture != nullptr;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    init();
    if (!frame) return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    init();
    return initWithSpriteFrame(SpriteFrameCache::getInstance().spriteFrameByName(frameName));
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    reshaped();
    frame_.reset();
    frameOffset_ = {};
    setTextureRect(texture ? Rect({0, 0}, texture->getContentSize()) : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    reshaped();
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    texture_ = frame->getTexture();
    frameOffset_ = frame->getOffset();
    rect_ = frame->getRect();
    reshaped();
    setContentSize(frame->getOriginalSize());
}

SpriteFrame* Sprite::displayFrame() const {
    // setTextureRect leaves frame_ as it was, so the stored frame counts only while its rectangle
    // is still the one shown.
    if (frame_ && frame_->getRect() == rect_) return frame_.get();
    return SpriteFrame::create(texture_.get(), rect_, frameOffset_, getContentSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compares texture and rectangle rather than pointers, so a different frame object for the
    // same part of the sheet also matches.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::setContentSize(const Size& s) {
    Node::setContentSize(s);
    laidOut_ = false;
}

void Sprite::setFlipX(bool f) {
    flipX_ = f;
    laidOut_ = false;
}

void Sprite::setFlipY(bool f) {
    flipY_ = f;
    laidOut_ = false;
}

void Sprite::setBlendFunc(const BlendFunc& b) {
    blend_ = b;
    laidOut_ = false;
}

const SpriteOutline* Sprite::outline() const {
    if (!outlineKnown_) {
        outline_ = texture_ ? texture_->outlineOf(rect_) : nullptr;
        outlineKnown_ = true;
    }
    return outline_;
}

namespace {

// Blends under which a see-through texel leaves the target as it was: the source counts by its
// alpha, and the target is kept whole or by one minus that alpha.
bool hidesSeeThrough(const BlendFunc& b) {
    return b.src == BlendFactor::SrcAlpha && (b.dst == BlendFactor::One || b.dst == BlendFactor::OneMinusSrcAlpha);
}

}  // namespace

void Sprite::layOut() const {
    // The picture sits centred in the content box, moved by the frame's trim offset; a mirrored
    // sprite mirrors the offset with the picture, so the trimmed pixels stay where they were.
    SpriteQuad& q = quad_;
    const Size box = getContentSize();
    q.x0 = (box.width - rect_.size.width) / 2 + (flipX_ ? -frameOffset_.x : frameOffset_.x);
    q.y0 = (box.height - rect_.size.height) / 2 + (flipY_ ? -frameOffset_.y : frameOffset_.y);
    q.x1 = q.x0 + rect_.size.width;
    q.y1 = q.y0 + rect_.size.height;
    float tw = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 1.0f;
    float th = texture_ ? static_cast<float>(texture_->getPixelsHigh()) : 1.0f;
    // A rectangle reaching past the texture shows its edge texels stretched: the renderer
    // refuses coordinates outside the texture, and the whole draw would be lost.
    const auto inside = [](float t) { return std::clamp(t, 0.0f, 1.0f); };
    q.u0 = inside(rect_.getMinX() / tw);
    q.u1 = inside(rect_.getMaxX() / tw);
    q.vTop = inside(rect_.getMinY() / th);
    q.vBottom = inside(rect_.getMaxY() / th);
    if (flipX_) std::swap(q.u0, q.u1);
    if (flipY_) std::swap(q.vTop, q.vBottom);

    // Under a blend that hides see-through texels, only the box of the visible ones is drawn (or
    // nothing, when none is visible).
    const SpriteOutline* o = hidesSeeThrough(blend_) ? outline() : nullptr;
    shows_ = !o || !o->isEmpty();
    parted_ = o && o->trims();
    if (parted_) {
        // The boxes in the quad's own fractions: the texture's rows run down from its top edge,
        // and a mirror turns either axis round.
        const auto part = [this](const SpriteOutline::Box& b) {
            QuadPart p{b.x0, 1 - b.y1, b.x1, 1 - b.y0};
            if (flipX_) p = {1 - p.s1, p.t0, 1 - p.s0, p.t1};
            if (flipY_) p = {p.s0, 1 - p.t1, p.s1, 1 - p.t0};
            return p;
        };
        exact_ = part(o->exact());
        padded_ = part(o->padded());
    }
    laidOut_ = true;
}

SpriteQuad Sprite::spriteQuad(const VisitState& state) const {
    if (!laidOut_) layOut();
    SpriteQuad q = quad_;
    q.color = {state.color.r, state.color.g, state.color.b, static_cast<uint8_t>(state.opacity * 255.0f + 0.5f)};
    return q;
}

void Sprite::quadVertices(const AffineTransform& world, const VisitState& state, Vertex out[4]) const {
    spriteQuad(state).corners(world, out);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, const VisitState& state) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    const SpriteQuad quad = spriteQuad(state);
    if (!shows_) return;
    renderer.drawSprite(texture_.get(), world, quad, parted_ ? &exact_ : nullptr, parted_ ? &padded_ : nullptr, blend_);
}

}  // namespace engine
