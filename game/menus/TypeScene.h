// The difficulty select: easy, hard or nightmare goes under "GameType" (the battle scales every
// enemy's hit points by it) and leads on to the level select; back returns to the main menu.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class MenuItem;
class Ref;
class Scene;
}  // namespace engine

class TypeScene : public engine::Layer {
public:
    // Tags of the four buttons; the three difficulties are also the values stored.
    static constexpr int kEasyTag = 1;
    static constexpr int kHardTag = 2;
    static constexpr int kNightmareTag = 3;
    static constexpr int kBackTag = 4;

    // A scene holding one new difficulty select.
    static engine::Scene* scene();
    // Builds the screen and starts the menu music a tenth of a second later.
    TypeScene();
    ~TypeScene() override = default;

    // Handler of the four buttons, by the pressed button's tag.
    void callBackWithTop(engine::Ref* sender);
    // Starts the menu music.
    void laterflush(float dt);
    // A keyboard's Esc: what the back button does.
    bool keyEscapeClicked() override;

private:
    engine::MenuItem* pBack = nullptr;  // the back button, not owned
};
