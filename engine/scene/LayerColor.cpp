/*
 * Fills the node's own rectangle with one flat colour. The shorter factories fill in defaults and
 * end in the longest one, which returns an autoreleased layer. The colour is split into the node's
 * colour and opacity, so draw uses the values already combined with what the parent passed down.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create() { return create({0, 0, 0, 0}); }

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance().getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    Layer::init();
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world, const VisitState& state) {
    const Size s = getContentSize();
    // Opacity arrives as 0..1; adding 0.5 makes the truncating cast round, so 0.5 becomes 128, not
    // 127.
    const Color4B c{state.color.r, state.color.g, state.color.b, static_cast<uint8_t>(state.opacity * 255.0f + 0.5f)};
    const Vertex quad[4] = {{world.apply({0, 0}), c},
                            {world.apply({s.width, 0}), c},
                            {world.apply({0, s.height}), c},
                            {world.apply({s.width, s.height}), c}};
    renderer.drawQuad(nullptr, quad, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace engine
