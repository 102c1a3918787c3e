// The tutorial shade: a dark veil over the whole screen with a clear window shaped like one
// frame, so the player sees only what the tutorial points at. The battle layer, the HUD and both
// shops draw it the same way.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// Replaces `layer`'s child tagged 9999 with a 960 x 640 shade (z-order 9999) cut open where
// `frame`, placed at `point`, is opaque.
void drawTutorialShade(engine::Node* layer, const std::string& frame, const engine::Vec2& point);
