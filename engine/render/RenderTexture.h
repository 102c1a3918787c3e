// A texture the game draws nodes into, shown by its own sprite (a child of this node, centred
// on it, so adding the render texture to the tree shows what was drawn). The tutorial shade is
// one: cleared to translucent black, then a frame drawn into it with a blend function that
// cuts a clear window where the frame is opaque.
//
//   auto* rt = RenderTexture::create(960, 640);
//   rt->beginWithClear(0, 0, 0, 0.8f);
//   rt->visitInto(sprite);          // the sprite's position is in the texture's points
//   rt->end();
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    // A render texture of width x height points (= pixels), transparent to begin with.
    static RenderTexture* create(int width, int height);
    bool initWithSize(int width, int height);

    // Sends the following drawing into this texture until end().
    void begin();
    // begin(), then fills the texture with the colour (components 0..1).
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Fills the texture with the colour at once (begin, clear, end).
    void clear(float r, float g, float b, float a);
    // Draws `node` and its children into the texture, in the texture's own points (origin
    // bottom left), as if the texture were the screen. Call between begin() and end().
    void visitInto(Node* node);

    Sprite* getSprite() const { return sprite_; }
    Texture2D* getTexture() const { return texture_.get(); }
    // The texture's pixels, RGBA8 rows top to bottom; false when the renderer cannot read them.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

protected:
    RenderTexture() = default;

private:
    RefPtr<Texture2D> texture_;
    Sprite* sprite_ = nullptr;  // our child
    bool open_ = false;
};

}  // namespace engine
