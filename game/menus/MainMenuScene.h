// The main menu: the hub between the title, the difficulty select and the battle's pause panel.
// Seven buttons (start, more games, help, music, about, exit, rate), a help and an about panel
// over the menu, the music switch saved under "MusicIsOpenBool", and the leave-the-game dialog
// whose confirmation arrives as "exitGame" and closes the app. Where the platform has no Java
// part, more games and rate say so on a plate; where the game cannot exit, exit is hidden.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Ref;
class Scene;
}  // namespace engine

class MainMenuScene : public engine::Layer {
public:
    // Tags of the menu, the two panels and the seven buttons.
    static constexpr int kMenuTag = 123;
    static constexpr int kHelpPanelTag = 224;
    static constexpr int kAboutPanelTag = 223;
    static constexpr int kStartTag = 1;
    static constexpr int kMoreGameTag = 2;
    static constexpr int kHelpTag = 3;
    static constexpr int kMusicTag = 4;
    static constexpr int kAboutTag = 5;
    static constexpr int kExitTag = 6;
    static constexpr int kRateTag = 7;
    static constexpr int kCloseTag = 2;  // the close button inside either panel
    // The "not available here" plate of more games and rate, above the panels.
    static constexpr int kNotHereTag = 225;
    static constexpr int kNotHereZ = 10;

    // A scene that owns one new menu.
    static engine::Scene* scene();
    // Builds the whole menu (the engine's layer initialisation is not used).
    MainMenuScene();
    // Stops the menu music, frees the menu art from the texture cache and stops observing.
    ~MainMenuScene() override;

    // Handler of every button, by the pressed button's tag.
    void callBackFromMenu(engine::Ref* sender);
    // Close button of the help panel.
    void callBackFromHelp(engine::Ref* sender);
    // Close button of the about panel.
    void callBackFromAbout(engine::Ref* sender);
    // Observer of "exitGame": ends the director, which closes the app.
    void exitGame(engine::Ref* sender);
    // A keyboard's Esc: closes the open panel, the open dialog (as a cancel) or the "not
    // available here" plate, else asks whether to leave the game. Where the game cannot exit (a page) it is left
    // unhandled.
    bool keyEscapeClicked() override;

private:
    // Opens a panel over the menu with its close button; the menu takes no touches meanwhile.
    void openPanel(engine::Node* panel, int tag, const engine::Vec2& closeAt,
                   void (MainMenuScene::*onClose)(engine::Ref*));
    // Removes a panel and gives the touches back to the menu.
    void closePanel(int tag);
    // The exit question, where the platform lets the game exit.
    void askToExit();
    // Tells the player that more games and rate have nothing behind them on this platform.
    void showNotHere();
    // Switches music and sound on or off, shows it on the button and saves it.
    void toggleMusic(engine::Ref* sender);
};
