/*
 * Answers time queries from the system clock, or from an epoch plus counted steps while pinned.
 * All callers share one static state, which has no lock.
 */
#include "engine/base/Clock.h"

#include <cstdint>

namespace engine {

namespace {
constexpr int64_t kStepsPerSecond = 60;

// Counting whole steps (not adding 1/60 to a float) keeps the pinned clock exact.
struct PinnedClock {
    bool pinned = false;
    time_t epoch = 0;
    int64_t steps = 0;
};

PinnedClock& pinnedClock() {
    static PinnedClock clock;
    return clock;
}
}  // namespace

time_t Clock::now() {
    const PinnedClock& c = pinnedClock();
    if (!c.pinned) return std::time(nullptr);
    // Integer division drops the unfinished second: 59 steps still give epoch, 60 give epoch + 1.
    return c.epoch + static_cast<time_t>(c.steps / kStepsPerSecond);
}

void Clock::pin(time_t epoch) {
    PinnedClock& c = pinnedClock();
    c.pinned = true;
    c.epoch = epoch;
    c.steps = 0;
}

void Clock::unpin() { pinnedClock() = PinnedClock{}; }

bool Clock::isPinned() { return pinnedClock().pinned; }

void Clock::advanceFixedStep() {
    PinnedClock& c = pinnedClock();
    // Steps taken while unpinned are not counted.
    if (c.pinned) ++c.steps;
}

std::tm Clock::localTime() {
    time_t t = now();
    std::tm out{};
    // Fills the caller's own struct, not the shared buffer std::localtime uses.
    localtime_r(&t, &out);
    return out;
}

}  // namespace engine
