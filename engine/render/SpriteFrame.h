// A rectangle of a texture that a sprite can show: the frame of a sprite sheet, or a whole image.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // `rect` in texture pixels, origin top left; `offset` of the trimmed rectangle's centre from the
    // original picture's centre (points, y up); `originalSize` the untrimmed picture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, const Vec2& offset, const Size& originalSize);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& n) { name_ = n; }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace engine
