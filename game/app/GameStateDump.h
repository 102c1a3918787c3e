// What the game adds to the headless state dump: every global of the game state, under
// "globals".
#pragma once

namespace engine {
class Value;
}

// Installs the game's part of the state dump into the headless runner.
void installGameStateDump();
// The globals as one map value (for the dump and for tests).
engine::Value gameGlobalsValue();
