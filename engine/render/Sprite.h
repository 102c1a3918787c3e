// A node that shows a rectangle of a texture: a whole image file, a frame of a sprite sheet, or
// nothing (an empty sprite). A missing file or frame logs one line and leaves the sprite empty:
// it still stands in the tree, draws nothing and the game goes on.
#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& imageFile);
    static Sprite* create(const std::string& imageFile, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    // A loose picture that a loaded sheet also holds under the same name (untrimmed) is taken
    // from the sheet, so that it draws in one run with the sheet's other frames; otherwise from
    // its file. `rect` is in the picture's own pixels either way.
    static Sprite* createFromSheetOrFile(const std::string& picture);
    static Sprite* createFromSheetOrFile(const std::string& picture, const Rect& rect);

    bool init() override;
    void setContentSize(const Size& s) override;
    bool initWithFile(const std::string& imageFile);
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);

    Texture2D* getTexture() const { return texture_.get(); }
    // Sets the texture and shows all of it.
    void setTexture(Texture2D* texture);
    // The part of the texture shown, in texture pixels (origin top left); also the content size.
    // Shrinking the width crops the picture from its right edge.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    void setDisplayFrame(SpriteFrame* frame);
    // The frame now shown (a new frame object for a texture rectangle set by hand).
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlipX(bool f);
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool f);
    bool isFlipY() const { return flipY_; }
    void setBlendFunc(const BlendFunc& b);
    const BlendFunc& getBlendFunc() const { return blend_; }

    // The picture's box in the sprite's own space, its texture coordinates and colour, as drawn.
    SpriteQuad spriteQuad(const VisitState& state) const;
    // The four corners as drawn: bottom-left, bottom-right, top-left, top-right.
    void quadVertices(const AffineTransform& world, const VisitState& state, Vertex out[4]) const;
    // Draws the quad, or the part of it the texture rectangle's outline keeps when the blend
    // leaves see-through texels invisible (see SpriteOutline).
    void draw(Renderer& renderer, const AffineTransform& world, const VisitState& state) override;

protected:
    Sprite() = default;

private:
    // What drawing reads, together (see Node's fields): laid out at the first draw after the
    // rectangle, the frame, the texture, a mirror, the blend or the content size change.
    // quad_: the picture's box and texture coordinates (its colour unused); shows_: anything is
    // visible; parted_: only the box of the visible texels is drawn, exact_ or padded_.
    mutable SpriteQuad quad_;
    mutable bool laidOut_ = false, shows_ = true, parted_ = false;
    mutable bool outlineKnown_ = false;
    bool flipX_ = false, flipY_ = false;
    RefPtr<Texture2D> texture_;
    mutable QuadPart exact_, padded_;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    Rect rect_;
    Vec2 frameOffset_;
    RefPtr<SpriteFrame> frame_;
    // The shown rectangle's outline, asked of the texture at the first draw after the rectangle
    // or the texture changes (the texture keeps it).
    mutable const SpriteOutline* outline_ = nullptr;
    const SpriteOutline* outline() const;
    void layOut() const;
    // The rectangle, the frame or the texture changed: the outline and the layout are asked again.
    void reshaped() {
        outlineKnown_ = false;
        laidOut_ = false;
    }
};

}  // namespace engine
