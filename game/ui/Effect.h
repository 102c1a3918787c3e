// A one-shot effect picture (muzzle flash, explosion, gold, message): it runs an action
// sequence whose last step is CallBack_Effect, which takes it out of the scene.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {
class FiniteTimeAction;
}

class Effect : public engine::Sprite {
public:
    static Effect* create();
    static Effect* create(const std::string& imageFile);
    static Effect* createWithSpriteFrameName(const std::string& frameName);
    // Runs `steps` one after another (null steps are skipped), then CallBack_Effect.
    void playThenRemove(std::initializer_list<engine::FiniteTimeAction*> steps);
    // Removes the effect from its parent, stopping its actions.
    void CallBack_Effect();

private:
    Effect() = default;
};
