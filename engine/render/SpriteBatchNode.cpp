/*
 * Gathers the triangles of a whole tree of sprites into one vertex list and draws it with a single
 * call. visit() walks the direct children and collect() recurses below them, working out
 * transform, tint and opacity on the way down. The sprites' own visit and draw are not called, so
 * what they would do there has no effect inside a batch.
 */
#include "engine/render/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// The state a child draws with: its own opacity and colour times what its parent passes down.
VisitState childState(const Node* node, const VisitState& parent) {
    VisitState s;
    // Node opacity is 0..255 but the passed state is a fraction: 51 under a parent at 0.5 gives
    // 0.1.
    s.opacity = parent.opacity * (node->getOpacity() / 255.0f);
    const Color3B& c = node->getColor();
    // Dividing by 255 keeps white neutral and rounds down: 200 under a parent's 128 gives 100.
    s.color = {static_cast<uint8_t>(c.r * parent.color.r / 255), static_cast<uint8_t>(c.g * parent.color.g / 255),
               static_cast<uint8_t>(c.b * parent.color.b / 255)};
    return s;
}

// What a node passes to its children (cascading only when switched on).
VisitState passedDown(const Node* node, const VisitState& mine) {
    // Whatever does not cascade keeps the default of a fresh VisitState.
    VisitState s;
    if (node->isCascadeOpacityEnabled()) s.opacity = mine.opacity;
    if (node->isCascadeColorEnabled()) s.color = mine.color;
    return s;
}

}  // namespace

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile) {
    return createWithTexture(TextureCache::getInstance().addImage(imageFile));
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture) {
    auto* b = new SpriteBatchNode();
    b->texture_ = texture;
    b->autorelease();
    return b;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log("SpriteBatchNode: only sprites can be batched; child refused");
        return;
    }
    // A sprite without a texture is let in: it adds no triangles itself, but its children are
    // still collected.
    if (sprite->getTexture() && sprite->getTexture() != texture_.get()) {
        log("SpriteBatchNode: a sprite of another texture cannot join this batch; child refused");
        return;
    }
    Node::addChild(child, zOrder, tag);
}

void SpriteBatchNode::collect(Sprite* sprite, const AffineTransform& parentToWorld, const VisitState& parent) {
    // Returning here hides the sprite's children as well.
    if (!sprite->isVisible()) return;
    const AffineTransform world = parentToWorld.concat(sprite->nodeToParentTransform());
    const VisitState mine = childState(sprite, parent);
    const VisitState down = passedDown(sprite, mine);
    const std::vector<Node*>& sorted = sprite->sortedChildren();
    size_t i = 0;
    auto child = [&](Node* n) {
        if (auto* s = dynamic_cast<Sprite*>(n)) collect(s, world, down);
    };
    // Children with negative z go in before the sprite so that they lie behind it; the loop below
    // continues from the same index with the rest. This relies on the list being sorted by z: for
    // -1, 0, 2 the sprite comes after the first.
    for (; i < sorted.size() && sorted[i]->getZOrder() < 0; ++i) child(sorted[i]);
    const Rect& r = sprite->getTextureRect();
    if (sprite->getTexture() && r.size.width > 0 && r.size.height > 0) {
        Vertex q[4];
        sprite->quadVertices(world, mine, q);
        // The same corner order as Renderer::drawQuad, with six vertices per sprite.
        vertices_.insert(vertices_.end(), {q[0], q[1], q[2], q[2], q[1], q[3]});
    }
    for (; i < sorted.size(); ++i) child(sorted[i]);
}

void SpriteBatchNode::visit(Renderer& renderer, const AffineTransform& parentToWorld, const VisitState& parent) {
    if (!isVisible() || !texture_) return;
    const AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    const VisitState down = passedDown(this, childState(this, parent));
    // The list is a member, so its storage is reused from one visit to the next.
    vertices_.clear();
    for (Node* n : sortedChildren())
        if (auto* s = dynamic_cast<Sprite*>(n)) collect(s, world, down);
    if (!vertices_.empty()) renderer.drawTriangles(texture_.get(), vertices_.data(), vertices_.size(), blend_);
}

}  // namespace engine
