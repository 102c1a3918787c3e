/*
 * Builds autoreleased sprite frames that hold a reference to their texture; the short form
 * describes an untrimmed picture, with zero offset and the rectangle's own size.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, const Vec2& offset, const Size& originalSize) {
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    f->rect_ = rect;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) { return create(texture, rect, {}, rect.size); }

}  // namespace engine
