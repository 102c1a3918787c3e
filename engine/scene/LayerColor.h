// A layer filled with one colour (and opacity), e.g. the dimming behind a modal panel.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& world, const VisitState& state) override;

protected:
    LayerColor() = default;
};

}  // namespace engine
