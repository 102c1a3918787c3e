// The title: one caption while the shared sprite sheets load, then the main menu after half a
// second. Shown once per run.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class LoadGame : public engine::Layer {
public:
    static engine::Scene* scene();
    static LoadGame* create();
    ~LoadGame() override;
    bool init() override;

    // Loads the six sheets, starts the advertisements and opens the main menu.
    void laterflush_loading(float dt);
    // The four shared sheets and the two of the device language into the sprite-frame cache.
    static void loadSheets();

private:
    LoadGame() = default;
};
