// The message plate: a one-line text on a panel over the screen for a few seconds, used by the
// HUD, the in-battle offers, the battle layer and the shops.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// Adds the plate to `layer` at `position` (anchor as given) and z-order `z`; it removes itself
// after `lifetime` seconds. Returns the plate (nullptr without a layer).
engine::Node* showMessagePlate(engine::Node* layer, const std::string& text, const engine::Color3B& color,
                               const engine::Vec2& position, int z, float lifetime,
                               const engine::Vec2& anchor = engine::Vec2(0.5f, 0.5f));
