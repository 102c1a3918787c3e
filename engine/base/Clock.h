// The one wall clock of the game. The headless runner pins it (--clock) and the
// main loop advances the pinned clock by one fixed step per frame, so a run
// with the same script and clock reads the same times every time.
#pragma once

#include <ctime>

namespace engine {

class Clock {
public:
    // Seconds since the epoch: the real time, or the pinned clock.
    static time_t now();
    // Pins the clock at epoch; it then moves only through advanceFixedStep().
    static void pin(time_t epoch);
    // Back to the real wall clock.
    static void unpin();
    static bool isPinned();
    // Called once per fixed 1/60 s step; 60 steps move the pinned clock by exactly one second.
    static void advanceFixedStep();
    // The local calendar time of now().
    static std::tm localTime();
};

}  // namespace engine
