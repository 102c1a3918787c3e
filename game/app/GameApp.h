// The game's application object: launches Holdline on the engine and reacts to the app going
// to the background and coming back.
#pragma once

#include "engine/platform/Application.h"

class GameApp : public engine::Application {
public:
    GameApp() = default;
    // Shuts the audio engine down with the app.
    ~GameApp() override;

    // View, first-run settings, today's gun discounts, shapes, texts, sounds, then the title.
    bool applicationDidFinishLaunching() override;
    // Stops drawing and timers and pauses the music. The engine flushes the settings right after.
    void applicationDidEnterBackground() override;
    // Starts again and posts "Enter_stop", so a running battle opens its pause screen.
    void applicationWillEnterForeground() override;

    // Makes the launch skip the title and menus and open a battle of `level` (0..35) on
    // `difficulty` (1..3) through the loading scene, as the level and difficulty screens would.
    void startInBattle(int level, int difficulty);
    // Makes a first install start past every tutorial: the shop tutorial and the first battle's
    // lessons count as done; gold, guns and levels stay those of a fresh install. A store that
    // is not a first install is left as it is.
    void startAsVeteran() { veteran_ = true; }

private:
    bool veteran_ = false;
    int startLevel_ = -1;
    int startDifficulty_ = 0;
};

// Despite its name: the day of the year (0..365) of the local time, from the engine's clock.
int currentTimeInMS();
