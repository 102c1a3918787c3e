// When actions finish, counted in frames of 1/60 s from the first step, and how they behave
// under pause, cleanup and ownership.
#include <functional>
#include <string>
#include <vector>

#include "ActionTestFixture.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace {

// One sequence and the frame its callback is due. The action is built by a function because the
// cases are made when gtest registers the tests, before a fixture exists, and because the callback
// has to capture the test's own variables.
struct CompletionCase {
    std::string name;
    // Builds the action; `done` is the callback whose frame is measured.
    std::function<FiniteTimeAction*(std::function<void()> done)> make;
    int frame;    // frame on which `done` runs
    Vec2 offset;  // where the node stands then, from its start at (100, 100)
};

// Durations turn into frames at 60 a second, and the instants behind a timed action run in the
// frame that finishes it: a 0.5 s move and its callback both end on frame 30, not on 30 and 31.
std::vector<CompletionCase> completionCases() {
    return {
        {"MoveThenCallback",
         [](auto done) {
             return Sequence::create({MoveBy::create(0.5f, {30, -20}), CallFunc::create(done)});
         },
         30,
         {30, -20}},
        {"DelayThenCallback",
         [](auto done) {
             return Sequence::create({DelayTime::create(1.0f), CallFunc::create(done)});
         },
         60,
         {0, 0}},
        {"TenthOfASecond",
         [](auto done) {
             // Neither 0.1 nor 1/60 is exact in a float, so six steps may add up to slightly less
             // than the duration. The callback is still due on frame 6, not 7.
             return Sequence::create({DelayTime::create(0.1f), CallFunc::create(done)});
         },
         6,
         {0, 0}},
        {"ThirdOfASecond",
         [](auto done) {
             // The same rounding question over 20 steps, with a duration that is itself rounded.
             return Sequence::create({DelayTime::create(1 / 3.f), CallFunc::create(done)});
         },
         20,
         {0, 0}},
        // No time carries over from one move to the next: each takes its own 30 frames.
        {"TwoMovesThenCallback",
         [](auto done) {
             return Sequence::create(
                 {MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {0, 10}), CallFunc::create(done)});
         },
         60,
         {10, 10}},
        {"RepeatedQuarterMove",
         [](auto done) {
             // 0.25 s is 15 frames, so three passes take 45. Each pass has to start from where the
             // last one ended, which gives 3 * 10 = 30 points and not 10.
             return Sequence::create({Repeat::create(MoveBy::create(0.25f, {10, 0}), 3), CallFunc::create(done)});
         },
         45,
         {30, 0}},
        {"SpawnWaitsForLongest",
         [](auto done) {
             // The move is over on frame 30, but the sequence goes on only when the delay ends on
             // frame 60.
             return Sequence::create(
                 {Spawn::create({MoveBy::create(0.5f, {20, 0}), DelayTime::create(1.0f)}), CallFunc::create(done)});
         },
         60,
         {20, 0}},
        {"InstantsAfterDelayRunInItsLastFrame",
         [](auto done) {
             return Sequence::create({DelayTime::create(0.5f), Hide::create(), Show::create(), CallFunc::create(done)});
         },
         30,
         {0, 0}},
        {"CallbackFirst", [](auto done) { return Sequence::create({CallFunc::create(done)}); }, 1, {0, 0}},
        {"NullEntriesSkipped",
         [](auto done) {
             // Null entries take no frame and do not end the list: the move behind the first one
             // and the callback behind the second both still run.
             return Sequence::create({nullptr, MoveBy::create(0.5f, {5, 5}), nullptr, CallFunc::create(done)});
         },
         30,
         {5, 5}},
    };
}

class CompletionFrameTest : public ActionTestFixture, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionFrameTest, CallbackRunsOnTheExpectedFrameWithTheNodeAtItsEnd) {
    const CompletionCase& c = GetParam();
    std::vector<int> fired;
    Vec2 at;
    // The callback takes the position at the moment it runs. Reading it after the steps below
    // would not show whether the move had reached its end by then. The captured locals outlive the
    // action, which is finished before the test returns.
    node_->runAction(c.make([&] {
        fired.push_back(frame_);
        at = node_->getPosition();
    }));
    // The 30 extra frames give a callback that wrongly repeats, or comes late, time to show up.
    step(c.frame + 30);
    // Comparing the whole list checks two things at once: the frame is right and the callback ran
    // just once.
    ASSERT_EQ(fired, std::vector<int>{c.frame});
    EXPECT_EQ(at, Vec2(100, 100) + c.offset);
    EXPECT_EQ(runningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sequences, CompletionFrameTest, ::testing::ValuesIn(completionCases()),
                         [](const auto& info) { return info.param.name; });

using ActionTimingTest = ActionTestFixture;

TEST_F(ActionTimingTest, RepeatForeverFiresEveryHalfSecond) {
    std::vector<int> fired;
    node_->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { fired.push_back(frame_); })})));
    // Five frames past the sixth firing at 180, and short of the seventh at 210. A pass that lost
    // a frame on restarting would drift to 30, 61, 92 and so on.
    step(185);
    EXPECT_EQ(fired, (std::vector<int>{30, 60, 90, 120, 150, 180}));
    EXPECT_EQ(runningActions(), 1u);
}

// An enemy's attack loop: its animation, the strike, a pause, again. The steps inside the
// animation and the pause change nothing, and the strikes still come on their frames.
TEST_F(ActionTimingTest, AnimationStrikeAndPauseLoopStrikesOnItsFrames) {
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::create(nullptr, Rect(10.f * i, 0, 10, 10)));
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[0]);
    scene_->addChild(sprite);
    std::vector<int> strikes;
    sprite->runAction(RepeatForever::create(
        Sequence::create({Animate::create(Animation::create(frames, 0.1f)),
                          CallFunc::create([&] { strikes.push_back(frame_); }), DelayTime::create(0.5f)})));
    // The second run starts on frame 54, at the end of the first pause.
    step(59);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[0]));  // frame 59: its first frame still
    step(1);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[1]));  // frame 60: a tenth of a second in
    step(12);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[3]));  // frame 72
    step(128);
    // 0.4 s of animation (24 frames), the strike, 0.5 s of pause (30 frames), again.
    EXPECT_EQ(strikes, (std::vector<int>{24, 78, 132, 186}));
}

// The inner sequence takes no time, so a loop that restarted it until time was used up would not
// return. One pass per frame is the rule that prevents this.
TEST_F(ActionTimingTest, RepeatForeverOfAnInstantRunsOncePerFrame) {
    int calls = 0;
    node_->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&] { ++calls; })})));
    step(10);
    EXPECT_EQ(calls, 10);
}

// An action started during the scheduler update (by a timer or by another action's callback)
// takes its first step in the next frame; the move then lasts its own 30 frames.
struct Starter {
    std::string name;
    // Arranges for start() to be called during the update of frame 6.
    std::function<void(Node* node, std::function<void()> start)> arrange;
};

class StartedDuringUpdateTest : public ActionTestFixture, public ::testing::WithParamInterface<Starter> {};

// The start falls in frame 6, the move takes frames 7 to 36, and 60 points over 30 frames make 2
// points a frame.
TEST_P(StartedDuringUpdateTest, FirstStepsInTheNextFrame) {
    int startedOn = 0, doneOn = 0;
    GetParam().arrange(node_, [&] {
        startedOn = frame_;
        node_->runAction(Sequence::create({MoveBy::create(0.5f, {60, 0}), CallFunc::create([&] { doneOn = frame_; })}));
    });
    step(6);
    ASSERT_EQ(startedOn, 6);
    // Still at the start after frame 6. An action stepped in the frame that started it would
    // already stand at 102.
    EXPECT_EQ(node_->getPositionX(), 100);
    step();
    EXPECT_FLOAT_EQ(node_->getPositionX(), 102);
    step(40);
    // 6 + 30. The 47 frames stepped in all leave room for a late finish to be recorded as a wrong
    // number and not as 0.
    EXPECT_EQ(doneOn, 36);
    EXPECT_EQ(node_->getPositionX(), 160);
}

INSTANTIATE_TEST_SUITE_P(
    Starters, StartedDuringUpdateTest,
    ::testing::Values(Starter{"Timer",
                              [](Node* n, auto start) { n->scheduleOnce([start](float) { start(); }, "start", 0.1f); }},
                      Starter{"ActionCallback",
                              [](Node* n, auto start) {
                                  // Here start() adds an action to the same node while the manager
                                  // is in the middle of updating that node's actions, so the
                                  // manager must cope with its list growing during the pass.
                                  n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create(start)}));
                              }}),
    [](const auto& info) { return info.param.name; });

TEST_F(ActionTimingTest, PausedTargetStandsStillAndResumesWhereItStood) {
    int doneOn = 0;
    // 60 points in 60 frames, so each frame the node is not paused moves it by exactly one point.
    node_->runAction(Sequence::create({MoveBy::create(1.0f, {60, 0}), CallFunc::create([&] { doneOn = frame_; })}));
    step(10);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 110);
    node_->pause();
    step(20);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 110);
    node_->resume();
    step();
    // One point further, not 21: the time spent paused is dropped and not caught up on.
    EXPECT_FLOAT_EQ(node_->getPositionX(), 111);
    step(60);
    // Ten frames moved, twenty paused, and the fifty the move still needed, so frame 80.
    EXPECT_EQ(doneOn, 10 + 20 + 50);
    EXPECT_EQ(node_->getPositionX(), 160);
}

class TouchCountingLayer : public Layer {
public:
    static TouchCountingLayer* create() { return createWithInit(new TouchCountingLayer()); }
    // Adds up touches, not calls, so one event carrying two fingers counts as 2.
    void onTouchesBegan(const std::vector<Touch*>& touches) override { began += static_cast<int>(touches.size()); }
    int began = 0;
};

TEST_F(ActionTimingTest, DirectorPauseStopsActionsWhileInputGoesOn) {
    auto* layer = TouchCountingLayer::create();
    layer->setTouchEnabled(true);
    scene_->addChild(layer);
    int doneOn = 0;
    node_->runAction(Sequence::create({MoveBy::create(0.5f, {30, 0}), CallFunc::create([&] { doneOn = frame_; })}));
    step(10);
    Director::getInstance().pause();
    // Queued while paused and handed out by the next mainLoopStep, which shows that a paused
    // director still runs its loop for input. A resume button depends on that.
    Director::getInstance().queueEvent({InputEvent::Type::TouchesBegan, {{1, Vec2(50, 50)}}});
    step(20);
    EXPECT_EQ(layer->began, 1);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 110);
    EXPECT_EQ(doneOn, 0);
    Director::getInstance().resume();
    // Ten frames were done before the pause, so these twenty are exactly what the 30-frame move
    // still needs. The callback is due on the last of them, frame 50.
    step(20);
    EXPECT_EQ(doneOn, 50);
    EXPECT_EQ(node_->getPositionX(), 130);
}

TEST_F(ActionTimingTest, RemoveFromParentWithCleanupStopsTheActions) {
    int calls = 0;
    node_->runAction(Sequence::create({MoveBy::create(0.5f, {30, 0}), CallFunc::create([&] { ++calls; })}));
    node_->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })})));
    // Three frames start both actions, yet neither callback can have run: the first would come on
    // frame 6, the other on frame 30.
    step(3);
    node_->removeFromParent();
    node_ = nullptr;  // released with its parent's reference and its actions
    // Checked before any further step, so removal itself has to take the actions out and not leave
    // them for the next update.
    EXPECT_EQ(runningActions(), 0u);
    step(60);
    EXPECT_EQ(calls, 0);
}

// Tells when it is destroyed.
class LifeProbe : public Node {
public:
    // The flag belongs to the caller and must outlive the node, because the destructor writes
    // through the pointer.
    static LifeProbe* create(bool* alive) {
        auto* n = createWithInit(new LifeProbe());
        n->alive_ = alive;
        *alive = true;
        return n;
    }
    ~LifeProbe() override { *alive_ = false; }

private:
    bool* alive_ = nullptr;
};

TEST_F(ActionTimingTest, RunningActionHoldsItsTargetAlive) {
    bool alive = false;
    LifeProbe* probe = LifeProbe::create(&alive);
    // 0.5 s is 30 frames, so after the 29 stepped below the action has one left.
    probe->runAction(MoveBy::create(0.5f, {30, 0}));
    probe->resume();  // it is in no scene: start its actions by hand
    step(29);         // the autorelease pool drained long ago; only the action holds the probe
    ASSERT_TRUE(alive);
    // The pointer is still valid here because the flag was asserted first. A count of 1 means
    // nothing but the action keeps the probe: no parent, no pending autorelease.
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    // Frame 30 finishes the move, the action lets go of its target and the probe is destroyed.
    // From here `probe` dangles; only the flag may be read.
    step();
    EXPECT_FALSE(alive);
}

TEST_F(ActionTimingTest, TaggedActionIsFoundAndStoppedByTag) {
    Action* move = MoveBy::create(1.0f, {60, 0});
    move->setTag(7);
    node_->runAction(move);
    // A second action without that tag, on the other axis, shows that stopping by tag leaves the
    // rest running.
    node_->runAction(MoveBy::create(1.0f, {0, 60}));
    EXPECT_EQ(node_->getActionByTag(7), move);
    EXPECT_EQ(node_->getActionByTag(8), nullptr);
    step(10);
    node_->stopActionByTag(7);
    EXPECT_EQ(node_->getActionByTag(7), nullptr);
    step(10);
    // x stopped after 10 frames while y went on for all 20, each at one point a frame.
    EXPECT_FLOAT_EQ(node_->getPositionX(), 110);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 120);
}

// ---- animate: which frame a sprite shows on which frame of the loop -----------------------------

struct AnimateCase {
    // One animation and samples of what it shows. `loops` is set on the animation itself, while
    // `forever` wraps the whole action in RepeatForever; `restore` asks for the sprite's own frame
    // once the animation is over.
    std::string name;
    size_t frames;
    float delay;
    unsigned loops;
    bool restore;
    bool forever;
    // (frame, index of the animation frame shown then; -1 = the sprite's own frame)
    std::vector<std::pair<int, int>> shown;
    // Whether the action still runs at the last sampled frame: true for the endless cases, false
    // where the animation has finished by then.
    bool runningAtEnd;
};

std::vector<AnimateCase> animateCases() {
    // Four frames of 0.1 s: a new frame every 6 frames, one pass in 24. The longer ones have
    // changes that float rounding of t * frames would push one frame late.
    return {
        {"Once",
         4,
         0.1f,
         1,
         false,
         false,
         {{1, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {18, 3}, {23, 3}, {24, 3}, {40, 3}},
         false},
        {"OnceRestoring", 4, 0.1f, 1, true, false, {{1, 0}, {6, 1}, {18, 3}, {23, 3}, {24, -1}, {40, -1}}, false},
        {"TwoLoops", 4, 0.1f, 2, false, false, {{5, 0}, {23, 3}, {24, 0}, {30, 1}, {47, 3}, {48, 3}, {60, 3}}, false},
        {"Forever", 4, 0.1f, 1, false, true, {{1, 0}, {23, 3}, {24, 0}, {29, 0}, {30, 1}, {47, 3}, {48, 0}}, true},
        {"ForeverRestoring", 4, 0.1f, 1, true, true, {{23, 3}, {24, 0}, {30, 1}, {48, 0}}, true},
        {"TwelveFrames", 12, 0.1f, 1, false, false, {{41, 6}, {42, 7}, {71, 11}, {72, 11}}, false},
        {"ThreeFramesOfFourTicks", 3, 1 / 15.f, 1, false, false, {{3, 0}, {4, 1}, {8, 2}, {12, 2}}, false},
        // Long runs: a change every 5 frames for 50 s, and one a second for a minute; the steps
        // between changes only count time, and the changes still come on their frames.
        {"TwoHundredLoops",
         3,
         1 / 12.f,
         200,
         false,
         false,
         {{4, 0}, {5, 1}, {1499, 2}, {1500, 0}, {2994, 1}, {2995, 2}, {2999, 2}, {3000, 2}, {3100, 2}},
         false},
        {"SixtyFramesOfASecond",
         60,
         1.0f,
         1,
         false,
         false,
         {{59, 0}, {60, 1}, {3539, 58}, {3540, 59}, {3600, 59}},
         false},
    };
}

class AnimateFrameTest : public ActionTestFixture, public ::testing::WithParamInterface<AnimateCase> {};

TEST_P(AnimateFrameTest, ShowsEachFrameOnItsFrames) {
    const AnimateCase& c = GetParam();
    std::vector<SpriteFrame*> frames;
    // No texture is needed, as nothing is drawn. The rectangles differ in x, and the sprite's own
    // one in y and size, so that the frames can be told apart.
    for (size_t i = 0; i < c.frames; ++i)
        frames.push_back(SpriteFrame::create(nullptr, Rect(10.f * static_cast<float>(i), 0, 10, 10)));
    SpriteFrame* own = SpriteFrame::create(nullptr, Rect(0, 50, 20, 20));
    Animation* animation = Animation::create(frames, c.delay);
    animation->setLoops(c.loops);
    animation->setRestoreOriginalFrame(c.restore);
    Sprite* sprite = Sprite::createWithSpriteFrame(own);
    scene_->addChild(sprite);
    Animate* animate = Animate::create(animation);
    // Loops count towards the duration: 4 frames of 0.1 s played twice make 0.8 s.
    EXPECT_FLOAT_EQ(animate->getDuration(), c.delay * static_cast<float>(c.frames * c.loops));
    // The cast gives the two branches a common type; a RepeatForever pointer and an Animate
    // pointer do not convert to each other.
    sprite->runAction(c.forever ? static_cast<Action*>(RepeatForever::create(animate)) : animate);
    for (const auto& [frame, index] : c.shown) {
        // Steps only the distance from the last sample, so the frames in `shown` must be in rising
        // order. A number that is not larger would step nothing and check the later frame again.
        step(frame - frame_);
        SpriteFrame* expected = index < 0 ? own : frames[static_cast<size_t>(index)];
        EXPECT_TRUE(sprite->isFrameDisplayed(expected)) << "frame " << frame << " should show " << index;
    }
    EXPECT_EQ(sprite->numberOfRunningActions(), c.runningAtEnd ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Animations, AnimateFrameTest, ::testing::ValuesIn(animateCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
