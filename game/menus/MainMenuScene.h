// The main menu: menu music and the start button into the next battle's loading screen, and
// the "exitGame" observer that closes the app once the leave-the-game dialog was confirmed.
// The full menu (more games, help, music, about, exit, rate) grows here.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Ref;
class Scene;
}  // namespace engine

class MainMenuScene : public engine::Layer {
public:
    static engine::Scene* scene();
    // Builds the whole menu (the engine's layer initialisation is not used).
    MainMenuScene();
    // Stops the menu music and stops observing.
    ~MainMenuScene() override;

    // Handler of every button, by the pressed button's tag.
    void callBackFromMenu(engine::Ref* sender);
    // Observer of "exitGame": ends the director, which closes the app.
    void exitGame(engine::Ref* sender);
};
