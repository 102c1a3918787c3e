// The short scene before every battle: while its progress bar grows it registers the battle's 61
// named animations, one per tick so the bar keeps moving, then opens the battle on tick 62.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class Loading : public engine::Layer {
public:
    static constexpr int kFrameTag = 110;  // the progress bar's frame
    static constexpr int kBarTag = 111;    // the bar inside it

    static engine::Scene* scene();
    static Loading* create();
    bool init() override;

    // The tick: one registration step, the bar, and the battle on tick 62.
    void laterflush_loading(float dt);
    // Registers the row numbered iLoadStep (1..61; nothing for other values), then counts up.
    void LoadRes();

    int iLoadStep = 0;

private:
    Loading() = default;
};
