// The headless runner's clock: without a pin it starts at the real time and still moves one
// second per 60 steps, however fast the steps run.
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/platform/Application.h"
#include "engine/platform/headless/HeadlessRunner.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class EmptyApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director::getInstance().runWithScene(Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Runs `frames` headless steps and reads the clock at the dump frames 1, 61 and 121.
std::vector<time_t> clockReadings(uint64_t frames) {
    std::vector<time_t> seen;
    HeadlessRunner::setStateProvider([&seen](ValueMap&) { seen.push_back(Clock::now()); });
    HeadlessOptions options;
    options.frames = frames;
    HeadlessRunner runner(options);
    const std::string dump = ::testing::TempDir() + "headless_clock.json";
    std::vector<ScriptEvent> events;
    for (uint64_t frame : {1, 61, 121}) {
        ScriptEvent e;
        e.frame = frame;
        e.kind = ScriptEvent::Kind::Dump;
        e.path = dump;
        events.push_back(e);
    }
    runner.setEvents(events);
    EmptyApp app;
    EXPECT_EQ(runner.run(app), 0);
    HeadlessRunner::setStateProvider(nullptr);
    return seen;
}

}  // namespace

TEST(HeadlessClockTest, UnpinnedItStartsAtTheRealTimeAndMovesOneSecondPerSixtySteps) {
    const time_t before = std::time(nullptr);
    const std::vector<time_t> seen = clockReadings(121);
    const time_t after = std::time(nullptr);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_GE(seen[0], before);
    EXPECT_LE(seen[0], after);
    EXPECT_EQ(seen[1] - seen[0], 1);
    EXPECT_EQ(seen[2] - seen[0], 2);
    EXPECT_FALSE(Clock::isPinned());  // the window after it keeps the wall clock
}

TEST(HeadlessClockTest, APinnedClockIsLeftAsTheCallerSetIt) {
    Clock::pin(1766448000);
    const std::vector<time_t> seen = clockReadings(121);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], 1766448000);
    EXPECT_EQ(seen[2], 1766448002);
    EXPECT_TRUE(Clock::isPinned());
    Clock::unpin();
}
