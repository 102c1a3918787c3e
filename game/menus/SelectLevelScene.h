// the level select (being built: until then its scene leads on to the next battle's loading screen).
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class SelectLevelScene : public engine::Layer {
public:
    static engine::Scene* scene();
};
