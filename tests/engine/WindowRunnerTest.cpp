// The window runner on SDL's offscreen driver: it opens, runs and closes, and at every way out
// the renderer is freed before the window it draws into and before SDL (the sanitizer build
// reports any use after free).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/sdl/SdlWindowRunner.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "support/ProcessReset.h"

namespace {

// An application with one empty scene, counting its launches.
class EmptyApp : public engine::Application {
public:
    int launches = 0;
    bool applicationDidFinishLaunching() override {
        ++launches;
        engine::Director::getInstance().runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class WindowRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        processReset.setUp([this](const std::string& line) { logged += line + "\n"; });
    }
    void TearDown() override {
        engine::Director::getInstance().setAfterStepHook(nullptr);
        processReset.tearDown();
    }
    int run(const std::string& events) {
        engine::Director::getInstance().setAfterStepHook([this] { ++steps; });
        engine::WindowOptions w;
        w.vsync = false;
        w.syntheticEvents = events;
        return engine::SdlWindowRunner(w).run(app);
    }
    EmptyApp app;
    int steps = 0;
    std::string logged;
    support::ProcessReset processReset{support::kScenes | support::kSettings};
};

}  // namespace

TEST_F(WindowRunnerTest, OpensRunsAndClosesWhenTheWindowIsClosed) {
    ASSERT_EQ(run("10 mouse-down 5 5\n11 mouse-up 5 5\n30 quit\n"), 0) << logged;
    EXPECT_EQ(app.launches, 1);
    EXPECT_GE(steps, 30) << "the window closes at the step its event names";
    // SDL was left in a state that opens a second window.
    ASSERT_EQ(run("5 quit\n"), 0) << logged;
    EXPECT_EQ(app.launches, 2);
}

TEST_F(WindowRunnerTest, ABadEventsTextEndsWithStatus2AndTheNextWindowStillOpens) {
    EXPECT_EQ(run("10 mouse-down 5 5\n20 teleport\n"), 2);
    EXPECT_NE(logged.find("line 2"), std::string::npos) << logged;
    EXPECT_EQ(app.launches, 0) << "nothing started";
    ASSERT_EQ(run("5 quit\n"), 0) << logged;
    EXPECT_EQ(app.launches, 1);
}
