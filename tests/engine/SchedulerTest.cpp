/*
 * Steps the nodes of a running scene through fixed 1/60 s frames and checks on which frame, in
 * what order and with what time their timers call back. The tests schedule lambdas that write to
 * local logs or counters by reference, call frames(n) to advance, then compare the record with the
 * expected one. Probe writes its steps to the same log as the timers, so one vector shows the
 * order across both. Timers and actions hang on their node and end when it is removed.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

using engine::Node;

namespace {

// A minimal action that records the frames it steps in, so the order "actions before timers"
// can be observed without the action library.
class Probe : public engine::ActionInterval {
public:
    static Probe* create(std::vector<std::string>& log) {
        auto* p = new Probe(log);
        // 100 s far outlasts the one or two frames a test steps, so a probe drops out only with
        // its node.
        p->initWithDuration(100);
        p->autorelease();
        return p;
    }
    void update(float) override { log_.push_back("action"); }

private:
    explicit Probe(std::vector<std::string>& log) : log_(log) {}
    // Borrowed, not copied: the log must outlive the last frame in which the probe steps.
    std::vector<std::string>& log_;
};

}  // namespace

using SchedulerTest = EngineFixture;

TEST_F(SchedulerTest, ActionsRunBeforeTimersAndTimersInScheduleOrder) {
    std::vector<std::string> log;
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    // b is scheduled first although a joined the scene first, so schedule order and scene order
    // give different logs; the action starts last and must still come first.
    b->schedule([&](float) { log.push_back("b"); }, "tick");
    a->schedule([&](float) { log.push_back("a"); }, "tick");
    a->runAction(Probe::create(log));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"action", "b", "a"}));
}

TEST_F(SchedulerTest, IntervalsFireOnTheExactFrame) {
    struct Case {
        float interval;
        // Firings after the first one: 3 gives four in all, 0 gives one.
        unsigned repeat;
        // A delay takes the place of the first interval: 1.0 s with interval 0.25 fires on frame
        // 60, then 15 frames later on 75.
        float delay;
        std::vector<int> expectedFrames;
    };
    const std::vector<Case> cases = {
        {0, 3, 0, {1, 2, 3, 4}},       // every frame, 4 times in all
        {1.0f / 60, 2, 0, {1, 2, 3}},  // a 1/60 s interval is every frame
        {0.5f, Node::REPEAT_FOREVER, 0, {30, 60, 90, 120}},
        {1.0f, Node::REPEAT_FOREVER, 0, {60, 120}},  // 1/60 summed 60 times reaches 1.0
        {2.0f, 0, 0, {120}},
        {0, 0, 0.5f, {30}},          // one-shot after a delay
        {0.25f, 1, 1.0f, {60, 75}},  // delay, then the interval
    };
    for (const Case& c : cases) {
        engine::Director::getInstance().reset();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        Node* n = Node::create();
        scene->addChild(n);
        std::vector<int> fired;
        int frame = 0;
        // The callback reads the loop counter by reference, so `frame` is declared outside the
        // loop and set before each step; a firing in the first step records 1.
        n->schedule([&](float) { fired.push_back(frame); }, "t", c.interval, c.repeat, c.delay);
        for (frame = 1; frame <= 130; ++frame) frames(1);
        EXPECT_EQ(fired, c.expectedFrames)
            << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
    }
}

TEST_F(SchedulerTest, CallbackGetsTheAccumulatedTime) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<float> dts;
    // Thirty frames add up to one interval, so 60 frames give two calls, each with about 0.5 and
    // not the 1/60 of a single frame.
    n->schedule([&](float dt) { dts.push_back(dt); }, "t", 0.5f);
    frames(60);
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_NEAR(dts[0], 0.5f, 1e-4);
    EXPECT_NEAR(dts[1], 0.5f, 1e-4);
}

TEST_F(SchedulerTest, EveryFrameTimersGetTheFrameTimeNotARunningTotal) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<float> every, shortInterval;
    n->schedule([&](float dt) { every.push_back(dt); }, "every");
    // An interval shorter than a frame fires once per frame with no catching up: 120 calls, not
    // 2000. A running total would have reached 2.0 by the last call.
    n->schedule([&](float dt) { shortInterval.push_back(dt); }, "short", 0.001f);
    frames(120);
    ASSERT_EQ(every.size(), 120u);
    ASSERT_EQ(shortInterval.size(), 120u);
    EXPECT_NEAR(every.back(), 1.0f / 60, 1e-6);
    EXPECT_NEAR(shortInterval.back(), 1.0f / 60, 1e-6);
}

TEST_F(SchedulerTest, PausedTargetStandsStillAndResumesWhereItStood) {
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->schedule([&](float) { ++fired; }, "t", 1.0f);
    frames(30);
    n->pause();
    frames(100);
    EXPECT_EQ(fired, 0);
    n->resume();
    // 30 frames before the pause plus 29 make 59, one short of the 1.0 s interval; the 100 paused
    // frames count for nothing.
    frames(29);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, DirectorPauseStopsTimersButNotOtherTargetsAfterResume) {
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->schedule([&](float) { ++fired; }, "t");
    engine::Director::getInstance().pause();
    frames(10);
    EXPECT_EQ(fired, 0);
    engine::Director::getInstance().resume();
    // Exactly 10, not 20: paused frames are not made up.
    frames(10);
    EXPECT_EQ(fired, 10);
}

TEST_F(SchedulerTest, TimerAddedDuringUpdateStartsNextFrameAndRemovedOneNeverFiresAgain) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<std::string> log;
    // Repeat 0 makes this a single shot. In frame 1 it removes "second" before its turn and adds
    // "late", which first runs in frame 2; had it joined the running update, the log would hold
    // "late" twice.
    n->schedule(
        [&](float) {
            log.push_back("first");
            n->unschedule("second");
            n->schedule([&](float) { log.push_back("late"); }, "late");
        },
        "first", 0, 0);
    n->schedule([&](float) { log.push_back("second"); }, "second");
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST_F(SchedulerTest, NodeOutsideTheRunningSceneWaitsUntilItEnters) {
    Node* n = Node::create();
    // The node has no parent at first and is still queried after its removal, so the test holds a
    // reference of its own until release() below.
    n->retain();
    int fired = 0;
    n->schedule([&](float) { ++fired; }, "t");
    frames(5);
    EXPECT_EQ(fired, 0);
    scene->addChild(n);
    frames(5);
    EXPECT_EQ(fired, 5);
    n->removeFromParentAndCleanup(true);
    frames(5);
    EXPECT_EQ(fired, 5);
    EXPECT_FALSE(n->isScheduled("t"));
    n->release();
}

// Actions and timers are found by their node: taking some nodes away (before or during an
// update) stops exactly theirs, and the rest keep their start and schedule order.
TEST_F(SchedulerTest, RemovingNodesStopsOnlyTheirActionsAndTimersAndKeepsTheOrder) {
    std::vector<std::string> log;
    std::vector<Node*> nodes;
    for (int i = 0; i < 6; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        nodes.push_back(n);
    }
    auto& actions = engine::Director::getInstance().getActionManager();
    auto& scheduler = engine::Director::getInstance().getScheduler();
    // Counts are taken relative to what already runs, so the checks below hold whatever the
    // fixture has started.
    const size_t actionsBefore = actions.numberOfRunningActions();
    const size_t timersBefore = scheduler.timerCount();
    // Nodes joined the scene as 0 to 5 but are scheduled 5 to 0, so the expected t5, t3, t2, t0
    // can only be schedule order.
    for (int i = 5; i >= 0; --i) {
        nodes[i]->runAction(Probe::create(log));
        nodes[i]->schedule([&log, i](float) { log.push_back("t" + std::to_string(i)); }, "tick");
    }
    // Scheduled last, so it fires at the end of the first frame, when node 2's action and timer
    // have already had their turn.
    nodes[0]->scheduleOnce([&](float) { nodes[2]->removeFromParent(); }, "takes-2-away", 0);
    nodes[1]->removeFromParent();
    nodes[4]->removeFromParent();
    EXPECT_EQ(actions.numberOfRunningActions(), actionsBefore + 4);
    EXPECT_EQ(nodes[3]->numberOfRunningActions(), 1u);
    EXPECT_EQ(nodes[4]->numberOfRunningActions(), 0u);
    EXPECT_FALSE(nodes[1]->isScheduled("tick"));
    EXPECT_TRUE(nodes[5]->isScheduled("tick"));

    frames(1);
    // Node 2's timer was scheduled before node 0's remover, so it fires this frame, not after.
    EXPECT_EQ(log, (std::vector<std::string>{"action", "action", "action", "action", "t5", "t3", "t2", "t0"}));
    // A timer that fired its last time is gone, and its key can be scheduled anew.
    EXPECT_FALSE(nodes[0]->isScheduled("takes-2-away"));
    // The reused key gets a new place at the end of the order, behind t0, not the old timer's
    // place.
    nodes[0]->scheduleOnce([&](float) { log.push_back("again"); }, "takes-2-away", 0);
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"action", "action", "action", "t5", "t3", "t0", "again"}));
    EXPECT_EQ(actions.numberOfRunningActions(), actionsBefore + 3);
    EXPECT_EQ(scheduler.timerCount(), timersBefore + 3);  // t5, t3, t0; the remover ran once
}
