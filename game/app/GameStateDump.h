// What the game adds to the headless state dump: every global of the game state, under
// "globals", and while a battle runs its enemies, shots, player and guns, under "battle".
#pragma once

class Game;
#include "engine/base/Value.h"

// Installs the game's part of the state dump into the headless runner.
void installGameStateDump();
// Adds the game's part ("globals", and "battle" while a battle runs) to a dump being built.
void addGameState(engine::ValueMap& dump);
// The globals as one map value (for the dump and for tests).
engine::Value gameGlobalsValue();
// The running battle layer, or nullptr when no battle runs.
Game* runningBattle();
// The "battle" object of a battle layer.
engine::Value battleValue(const Game& game);
