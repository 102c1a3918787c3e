// The start-up every front end of the game runs (the desktop's main and the browser page's
// start), in two steps: the files and saves first, then the game itself. A front end does its
// own work in between (a recording's settings go into the opened store, the language and the
// clock are set) and hands the game to its runner after.
#pragma once

#include <memory>
#include <string>

#include "app/GameApp.h"

class Boot {
public:
    // Points the files at the game's assets and at the data folder, and opens the settings store
    // there. With flushWaits each flush waits for the writer (a headless run, the same every time).
    static void openSaves(const std::string& assets, const std::string& dataDir, bool flushWaits);
    // The game, its part of the state dump installed. A veteran start skips the tutorials of a
    // first install; a level of 0 or more makes the launch open that battle (a difficulty below 1
    // plays as 1).
    static std::unique_ptr<GameApp> makeGame(int level, int difficulty, bool veteran);
};
