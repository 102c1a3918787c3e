// The tutorial shade: a dark veil over the whole screen with a clear window shaped like one
// frame, so the player sees only what the tutorial points at. The battle layer, the HUD and both
// shops draw it the same way.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// The shade's tag and z-order on the layer it veils: above everything else the layer shows.
inline constexpr int kTutorialShadeTag = 9999;
inline constexpr int kTutorialShadeZ = 9999;

// Replaces `layer`'s child tagged kTutorialShadeTag with a 960 x 640 shade cut open where
// `frame`, placed at `point`, is opaque.
void drawTutorialShade(engine::Node* layer, const std::string& frame, const engine::Vec2& point);
