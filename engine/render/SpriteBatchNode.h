// A node that draws all its sprites, which share one texture, in a single call: many pieces of
// one sheet (the gun shop's rating bars) cost one batch. Children keep their own transform,
// z-order, visibility, texture rectangle, tint and opacity; sprites may have sprite children.
// The batch's blend function applies to all of them (a child's own is not used). A child of
// another texture, or not a sprite, is refused with a log line.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture2D;

class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& imageFile);
    static SpriteBatchNode* createWithTexture(Texture2D* texture);

    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, const VisitState& parent) override;

protected:
    SpriteBatchNode() = default;

private:
    // Appends the two triangles of `sprite` and of its visible sprite children, in drawing order.
    void collect(Sprite* sprite, const AffineTransform& parentToWorld, const VisitState& parent);

    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
