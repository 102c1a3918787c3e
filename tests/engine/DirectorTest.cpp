/*
 * Steps the director one fixed frame at a time and compares what happened with an expected order
 * of events. Scene changes are watched through a layer that writes its entering, leaving and
 * destruction into a log owned by the test body, so the tests using it reset the director before
 * that log goes out of scope. Other tests count timer calls and drawn frames against the number of
 * steps taken.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TransitionFade.h"

using engine::Director;
using engine::Scene;

namespace {
struct Tracked : engine::Layer {
    static Tracked* create(std::vector<std::string>& log, std::string name) {
        auto* t = new Tracked(log, std::move(name));
        t->init();
        t->autorelease();
        return t;
    }
    // Keeps a reference to the caller's log and writes to it even from the destructor, so the
    // vector must outlive the layer.
    Tracked(std::vector<std::string>& l, std::string n) : log(l), name(std::move(n)) {}
    ~Tracked() override { log.push_back(name + ":gone"); }
    void onEnter() override {
        Layer::onEnter();
        log.push_back(name + ":enter");
    }
    void onExit() override {
        log.push_back(name + ":exit");
        Layer::onExit();
    }
    std::vector<std::string>& log;
    std::string name;
};
}  // namespace

using DirectorTest = EngineFixture;

TEST_F(DirectorTest, ReplaceTakesEffectAtTheNextFrameAndReleasesTheOldScene) {
    std::vector<std::string> log;
    Scene* first = Scene::create();
    first->addChild(Tracked::create(log, "first"));
    Director::getInstance().replaceScene(first);
    frames(1);
    Scene* second = Scene::create();
    second->addChild(Tracked::create(log, "second"));
    Director::getInstance().replaceScene(second);
    EXPECT_EQ(Director::getInstance().getRunningScene(), first);  // not yet
    frames(1);
    EXPECT_EQ(Director::getInstance().getRunningScene(), second);
    // The old layer is destroyed before the new one enters, so the two scenes are not both live
    // during the swap.
    EXPECT_EQ(log, (std::vector<std::string>{"first:enter", "first:exit", "first:gone", "second:enter"}));
    Director::getInstance().reset();  // before `log` goes
    EXPECT_EQ(log.back(), "second:gone");
}

TEST_F(DirectorTest, FadeSwapsTheScenesHalfwayAndEndsWithTheNewSceneRunning) {
    std::vector<std::string> log;
    Scene* first = Scene::create();
    first->addChild(Tracked::create(log, "first"));
    Director::getInstance().replaceScene(first);
    frames(1);
    Scene* second = Scene::create();
    second->addChild(Tracked::create(log, "second"));
    Director::getInstance().replaceScene(engine::TransitionFade::create(1.0f, second));
    frames(1);  // the fade is running; the old scene still stands
    EXPECT_NE(Director::getInstance().getRunningScene(), first);
    EXPECT_EQ(log, (std::vector<std::string>{"first:enter"}));
    // The first frame starts the fade at zero, so 29 more bring it to 29/60 s, one step short of
    // the halfway swap.
    frames(29);
    EXPECT_EQ(log, (std::vector<std::string>{"first:enter"}));
    frames(1);  // the fade took its first step in the frame after it began: 0.5 s now
    EXPECT_EQ(log, (std::vector<std::string>{"first:enter", "first:exit", "first:gone", "second:enter"}));
    frames(29);
    // 59/60 s have passed. The new scene has entered, but the fade itself is still the running
    // scene.
    EXPECT_NE(Director::getInstance().getRunningScene(), second);
    frames(1);  // 1.0 s
    EXPECT_EQ(Director::getInstance().getRunningScene(), second);
    // Steps past the end check that a finished fade does not change the running scene again.
    frames(5);
    EXPECT_EQ(Director::getInstance().getRunningScene(), second);
    Director::getInstance().reset();
}

TEST_F(DirectorTest, StoppedAnimationSkipsTimersAndEndStopsTheLoop) {
    int fired = 0;
    scene->schedule([&](float) { ++fired; }, "t");
    Director::getInstance().stopAnimation();
    frames(5);
    EXPECT_EQ(fired, 0);
    Director::getInstance().startAnimation();
    frames(5);
    // Five and not ten: the steps taken while stopped are not made up afterwards.
    EXPECT_EQ(fired, 5);
    EXPECT_FALSE(Director::getInstance().hasEnded());
    Director::getInstance().end();
    EXPECT_TRUE(Director::getInstance().hasEnded());
}

namespace {
// Draws nothing but counts the frames the director draws through it.
struct CountingRenderer : engine::NullRenderer {
    // Overrides the null renderer's answer, so code that asks takes this one for a renderer that
    // draws.
    bool isNull() const override { return false; }
    void beginFrame(const engine::Color4B&) override { ++drawn; }
    int drawn = 0;
};
}  // namespace

// The browser runs several catch-up steps in one display frame and draws only the last: the
// steps without a picture still take input, run timers and count as frames.
TEST_F(DirectorTest, AStepWithoutDrawingRunsEverythingButTheDraw) {
    CountingRenderer renderer;
    Director& d = Director::getInstance();
    d.setRenderer(&renderer);
    int fired = 0;
    scene->schedule([&](float) { ++fired; }, "t");
    const uint64_t start = d.getTotalFrames();
    d.mainLoopStep(Director::kFixedStep, false);
    d.mainLoopStep(Director::kFixedStep, false);
    EXPECT_EQ(renderer.drawn, 0);
    d.mainLoopStep(Director::kFixedStep, true);
    d.mainLoopStep();  // drawing is the default
    // The renderer lives on this function's stack, so the director must let go of it before the
    // test returns.
    d.setRenderer(nullptr);
    EXPECT_EQ(renderer.drawn, 2);
    // All four steps ran the timer, although only two of them drew.
    EXPECT_EQ(fired, 4);
    EXPECT_EQ(d.getTotalFrames() - start, 4u);
}

TEST_F(DirectorTest, WinSizeIsTheDesignResolution) {
    EXPECT_EQ(Director::getInstance().getWinSize(), engine::Size(960, 640));
}
