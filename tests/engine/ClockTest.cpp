// Clock: the pinned clock moves only with fixed steps, 60 of them per second.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/base/Clock.h"

using engine::Clock;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::unpin(); }
};

TEST_F(ClockTest, APinnedClockMovesOneSecondPerSixtySteps) {
    Clock::pin(1766448000);  // 2025-12-23 00:00:00 UTC
    EXPECT_TRUE(Clock::isPinned());
    EXPECT_EQ(Clock::now(), 1766448000);
    for (int i = 0; i < 59; ++i) Clock::advanceFixedStep();
    EXPECT_EQ(Clock::now(), 1766448000);  // 59/60 s is not yet a second
    Clock::advanceFixedStep();
    EXPECT_EQ(Clock::now(), 1766448001);
    for (int i = 0; i < 60 * 3600; ++i) Clock::advanceFixedStep();
    EXPECT_EQ(Clock::now(), 1766448001 + 3600);  // an hour of steps drifts by nothing
}

TEST_F(ClockTest, PinningAgainRestartsTheStepCount) {
    Clock::pin(1000);
    for (int i = 0; i < 90; ++i) Clock::advanceFixedStep();
    Clock::pin(5000);
    EXPECT_EQ(Clock::now(), 5000);
    for (int i = 0; i < 30; ++i) Clock::advanceFixedStep();
    EXPECT_EQ(Clock::now(), 5000);  // the half second from before the new pin is gone
}

TEST_F(ClockTest, UnpinnedTheClockIsTheWallClockAndStepsDoNothing) {
    Clock::pin(1000);
    Clock::unpin();
    EXPECT_FALSE(Clock::isPinned());
    time_t before = std::time(nullptr);
    for (int i = 0; i < 600; ++i) Clock::advanceFixedStep();
    time_t now = Clock::now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, std::time(nullptr));
}

TEST_F(ClockTest, LocalTimeIsTheCalendarOfThePinnedClock) {
    const char* saved = std::getenv("TZ");
    std::string savedTz = saved ? saved : "";
    setenv("TZ", "UTC", 1);
    tzset();
    Clock::pin(1766448000 + 3 * 3600);  // 2025-12-23 03:00 UTC, day 356 of the year
    for (int i = 0; i < 60 * 90; ++i) Clock::advanceFixedStep();
    std::tm t = Clock::localTime();
    EXPECT_EQ(t.tm_year, 125);
    EXPECT_EQ(t.tm_mon, 11);
    EXPECT_EQ(t.tm_mday, 23);
    EXPECT_EQ(t.tm_yday, 356);
    EXPECT_EQ(t.tm_hour, 3);
    EXPECT_EQ(t.tm_min, 1);
    EXPECT_EQ(t.tm_sec, 30);
    saved ? setenv("TZ", savedTz.c_str(), 1) : unsetenv("TZ");
    tzset();
}

}  // namespace
