/*
 * Redirects the renderer into an offscreen texture between begin() and end(), and shows that
 * texture through a child sprite. The open_ flag pairs each beginTarget with one endTarget, so a
 * repeated begin() or a stray end() does nothing. Nodes are drawn by visiting them directly,
 * without attaching them to this node.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
Renderer& renderer() { return *Director::getInstance().getRenderer(); }

// Clamps, then rounds to the nearest step: 0.5 becomes 128, and 1.7 becomes 255.
uint8_t channel(float c) { return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    if (!rt->initWithSize(width, height)) {
        // Deleted directly, since it has not been handed to the autorelease pool yet.
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("RenderTexture: refusing a %d x %d texture", width, height);
        return false;
    }
    auto backend = renderer().createTarget(width, height);
    if (!backend) return false;
    texture_ = Texture2D::create(std::move(backend), width, height);
    setContentSize({static_cast<float>(width), static_cast<float>(height)});
    setAnchorPoint({0.5f, 0.5f});
    sprite_ = Sprite::createWithTexture(texture_.get());
    // The sprite's anchor is its middle, so half the size makes it cover this node's content box
    // exactly: a 960 x 640 texture puts it at (480, 320).
    sprite_->setPosition(width / 2.0f, height / 2.0f);
    addChild(sprite_);
    return true;
}

void RenderTexture::begin() {
    if (open_) return;
    open_ = true;
    renderer().beginTarget(texture_.get());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    renderer().clearTarget({channel(r), channel(g), channel(b), channel(a)});
}

void RenderTexture::end() {
    if (!open_) return;
    open_ = false;
    renderer().endTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // Called between begin() and end(), this must leave the target open for the drawing that
    // follows; only a target opened here is closed again.
    const bool wasOpen = open_;
    beginWithClear(r, g, b, a);
    if (!wasOpen) end();
}

void RenderTexture::visitInto(Node* node) {
    if (!node) return;
    if (!open_) {
        log("RenderTexture: visitInto outside begin/end draws nothing");
        return;
    }
    // The node's parent (if any) does not move it: the texture is its world.
    node->visit(renderer(), AffineTransform::identity(), VisitState{});
}

bool RenderTexture::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    return renderer().readTarget(texture_.get(), rgba, width, height);
}

}  // namespace engine
