// What each action does to its node over its duration, and how containers treat the actions
// inside them.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ActionTestFixture.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

namespace {

// ---- the tweens: what the node reads at chosen frames -------------------------------------------

using Reading = std::vector<float>;

Reading position(Node* n) { return {n->getPositionX(), n->getPositionY()}; }
Reading scale(Node* n) { return {n->getScaleX(), n->getScaleY()}; }
Reading rotation(Node* n) { return {n->getRotation()}; }
Reading opacity(Node* n) { return {static_cast<float>(n->getOpacity())}; }
Reading color(Node* n) {
    const Color3B c = n->getColor();
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}

// One tween to check: prepare sets the starting state, make builds the action after that, and read
// takes the values to compare at the listed frames.
struct TweenCase {
    std::string name;
    std::function<void(Node*)> prepare;  // the node's state before the action
    // A factory and not a ready action, because the table is built before any test runs and an
    // action made then would have to outlive the wait.
    std::function<Action*()> make;
    std::function<Reading(Node*)> read;
    // Frames count from the start of the action at 60 a second and must rise, since the test only
    // steps forward. The last entry has to be a frame by which the action has ended: the test
    // expects nothing to be running after it.
    std::vector<std::pair<int, Reading>> expected;  // (frame, reading); the last entry is exact
};

// The sine ease at half time: sin(0.5 * pi / 2) is about 0.7071, so a move from 100 to 300 has
// reached about 241.4 by frame 30.
const float kSin45 = std::sin(std::numbers::pi_v<float> / 4);

// The rotation rows fix which way RotateTo turns and what it leaves behind. From 350 to 10 it goes
// the short way, 20 degrees forwards, passing 360 at half time, yet ends on 10 and not 370. From
// 10 to 350 it goes 20 back through 0. From 810, two whole turns plus 90, it undoes just 90
// degrees, so it reads 765 halfway and then 0. RotateBy keeps the full sum: 30 + 400 ends on 430.
std::vector<TweenCase> tweenCases() {
    auto at = [](float x, float y) { return [x, y](Node* n) { n->setPosition(x, y); }; };
    return {
        {"MoveTo",
         at(100, 100),
         [] {
             return MoveTo::create(1.0f, {300, 50});
         },
         position,
         {{15, {150, 87.5f}}, {30, {200, 75}}, {60, {300, 50}}}},
        {"MoveBy",
         at(100, 100),
         [] {
             return MoveBy::create(1.0f, {-40, 60});
         },
         position,
         {{30, {80, 130}}, {60, {60, 160}}}},
        {"MovesRunningTogetherAddUp",
         at(100, 100),
         [] {
             // Both moves change the position in the same frames, so each has to add its own share
             // to what the other left. At frame 15 the first is a quarter done (60 / 4 = 15) and
             // the second half done (30 / 2 = 15), giving (115, 115); after frame 30 only x still
             // grows.
             return Spawn::create({MoveBy::create(1.0f, {60, 0}), MoveBy::create(0.5f, {0, 30})});
         },
         position,
         {{15, {115, 115}}, {30, {130, 130}}, {60, {160, 130}}}},
        {"ScaleToUniform",
         [](Node* n) { n->setScale(1); },
         [] { return ScaleTo::create(1.0f, 3); },
         scale,
         {{30, {2, 2}}, {60, {3, 3}}}},
        {"ScaleToPerAxis",
         [](Node* n) { n->setScale(1); },
         [] { return ScaleTo::create(1.0f, 2, 0.5f); },
         scale,
         {{30, {1.5f, 0.75f}}, {60, {2, 0.5f}}}},
        {"RotateToCrossesZeroForwards",
         [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1.0f, 10); },
         rotation,
         {{30, {360}}, {60, {10}}}},
        {"RotateToCrossesZeroBackwards",
         [](Node* n) { n->setRotation(10); },
         [] { return RotateTo::create(1.0f, 350); },
         rotation,
         {{30, {0}}, {60, {350}}}},
        {"RotateToFromWholeTurns",
         [](Node* n) { n->setRotation(720 + 90); },
         [] { return RotateTo::create(1.0f, 0); },
         rotation,
         {{30, {765}}, {60, {0}}}},
        {"RotateBy",
         [](Node* n) { n->setRotation(30); },
         [] { return RotateBy::create(1.0f, 400); },
         rotation,
         {{30, {230}}, {60, {430}}}},
        {"FadeTo",
         [](Node* n) { n->setOpacity(255); },
         [] { return FadeTo::create(1.0f, 55); },
         opacity,
         {{30, {155}}, {60, {55}}}},
        {"FadeIn",
         [](Node* n) { n->setOpacity(0); },
         [] { return FadeIn::create(1.0f); },
         opacity,
         {{15, {64}}, {60, {255}}}},
        {"FadeOut",
         [](Node* n) { n->setOpacity(255); },
         [] { return FadeOut::create(1.0f); },
         opacity,
         {{15, {191}}, {60, {0}}}},
        {"TintTo",
         [](Node* n) { n->setColor(Color3B::WHITE); },
         [] { return TintTo::create(1.0f, 55, 0, 255); },
         color,
         {{15, {205, 191, 255}}, {60, {55, 0, 255}}}},
        // Two hops: at the top of each hop it stands `height` above the straight line.
        {"JumpBy",
         at(0, 0),
         [] {
             // Two hops in 60 frames make 30 frames a hop, with the tops at frames 15 and 45. On
             // the straight line y is 5 and 15 there, so the node stands at 55 and 65; at frame 30
             // it is between hops and back on the line at 10.
             return JumpBy::create(1.0f, {100, 20}, 50, 2);
         },
         position,
         {{15, {25, 55}}, {30, {50, 10}}, {45, {75, 65}}, {60, {100, 20}}}},
        {"EaseSineOutOverMoveTo",
         at(100, 100),
         [] {
             // The ease bends time, not distance: at frame 20 a third of the time has gone, sin(pi
             // / 6) is 0.5, and the move is already at its midpoint, 200.
             return EaseSineOut::create(MoveTo::create(1.0f, {300, 100}));
         },
         position,
         {{20, {200, 100}}, {30, {100 + 200 * kSin45, 100}}, {60, {300, 100}}}},
    };
}

class TweenTest : public ActionTestFixture, public ::testing::WithParamInterface<TweenCase> {};

TEST_P(TweenTest, NodeReadsTheExpectedValues) {
    const TweenCase& c = GetParam();
    c.prepare(node_);
    node_->runAction(c.make());
    for (size_t i = 0; i < c.expected.size(); ++i) {
        const auto& [frame, want] = c.expected[i];
        step(frame - frame_);
        const Reading got = c.read(node_);
        ASSERT_EQ(got.size(), want.size());
        const bool last = i + 1 == c.expected.size();
        for (size_t k = 0; k < want.size(); ++k) {
            // On the way, float rounding is allowed for; at the end the node must hold the target
            // itself, with no remainder of the interpolation left in it.
            if (last)
                EXPECT_EQ(got[k], want[k]) << "frame " << frame << " value " << k;
            else
                EXPECT_NEAR(got[k], want[k], 1e-3) << "frame " << frame << " value " << k;
        }
    }
    EXPECT_EQ(runningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Actions, TweenTest, ::testing::ValuesIn(tweenCases()),
                         [](const auto& info) { return info.param.name; });

// ---- blink ------------------------------------------------------------------------------------

struct BlinkCase {
    unsigned blinks;
    bool visibleBefore;
};

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// the case is spelled out: {3, true} becomes 3TimesFromVisible.
std::string blinkCaseName(const BlinkCase& c) {
    const auto [blinks, visible] = c;
    return std::to_string(blinks) + (visible ? "TimesFromVisible" : "TimesFromHidden");
}

class BlinkTest : public ActionTestFixture, public ::testing::WithParamInterface<BlinkCase> {};

// Hidden in the first half of each blink, shown in the second; the visibility from before comes
// back at the end.
TEST_P(BlinkTest, BlinksTheGivenTimesAndRestoresVisibility) {
    const auto [blinks, visibleBefore] = GetParam();
    node_->setVisible(visibleBefore);
    node_->runAction(Blink::create(1.0f, blinks));
    // Records changes and not frames: a run of equal states adds one letter, so three blinks read
    // HVHVHV however many frames each half lasts.
    std::string seen;
    // Stops at frame 59. Frame 60 ends the action and puts back the earlier visibility, which for
    // a node hidden before would add one more H.
    for (int f = 1; f < 60; ++f) {
        step();
        const char c = node_->isVisible() ? 'V' : 'H';
        if (seen.empty() || seen.back() != c) seen += c;
    }
    std::string expected;
    for (unsigned i = 0; i < blinks; ++i) expected += "HV";
    EXPECT_EQ(seen, expected);
    step();
    EXPECT_EQ(node_->isVisible(), visibleBefore);
    EXPECT_EQ(runningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Blinks, BlinkTest,
                         ::testing::Values(BlinkCase{1, true}, BlinkCase{3, true}, BlinkCase{5, false}),
                         [](const ::testing::TestParamInfo<BlinkCase>& info) { return blinkCaseName(info.param); });

using ActionsTest = ActionTestFixture;

// The hide takes frame 1 and the delay starts there with a step of 0, so its 30 steps are
// frames 2 to 31 and the show comes on frame 31.
TEST_F(ActionsTest, HideAndShowActAtOnce) {
    node_->runAction(Sequence::create({Hide::create(), DelayTime::create(0.5f), Show::create()}));
    step();
    EXPECT_FALSE(node_->isVisible());
    step(29);
    EXPECT_FALSE(node_->isVisible());
    step();
    EXPECT_TRUE(node_->isVisible());
}

TEST_F(ActionsTest, CallFuncNReceivesTheTarget) {
    std::vector<Node*> got;
    node_->runAction(CallFuncN::create([&](Node* n) { got.push_back(n); }));
    step(3);
    EXPECT_EQ(got, std::vector<Node*>{node_});
}

TEST_F(ActionsTest, ContainerDurationsAddUpOrTakeTheLongest) {
    auto* move = MoveBy::create(0.5f, {1, 0});
    auto* delay = DelayTime::create(0.25f);
    // The null entry is skipped and the callback takes no time: 0.5 + 0.25 + 0. None of these
    // containers is run, so the same two actions can be handed to several of them.
    EXPECT_FLOAT_EQ(Sequence::create({move, nullptr, delay, CallFunc::create({})})->getDuration(), 0.75f);
    EXPECT_FLOAT_EQ(Spawn::create({move, delay})->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(Repeat::create(move, 3)->getDuration(), 1.5f);
    EXPECT_FLOAT_EQ(EaseSineOut::create(move)->getDuration(), 0.5f);
}

// A callback inside a container that stops its node's actions, or removes the node (whose last
// holder is then the action itself), ends the container there: nothing after it runs.
using MakeCallback = std::function<FiniteTimeAction*()>;

struct EndingContainer {
    std::string name;
    // Takes factories and not actions because a container may need several counting callbacks,
    // each an action of its own.
    std::function<Action*(MakeCallback ending, MakeCallback counting)> make;
};

struct Ending {
    std::string name;
    std::function<void(Node*)> end;
};

const EndingContainer kEndingContainers[] = {
    {"Sequence",
     [](auto ending, auto counting) {
         return Sequence::create({DelayTime::create(0.1f), ending(), counting(), MoveBy::create(0.5f, {10, 0})});
     }},
    {"Repeat",
     [](auto ending, auto counting) {
         // Here the counter comes before the ending, so the first round counts once. Going on to
         // further rounds would bring the count to 2 or 3.
         return Repeat::create(Sequence::create({DelayTime::create(0.1f), counting(), ending()}), 3);
     }},
    {"RepeatForever",
     [](auto ending, auto counting) {
         return RepeatForever::create(Sequence::create({DelayTime::create(0.1f), counting(), ending()}));
     }},
    {"Spawn",
     [](auto ending, auto counting) {
         // The first branch ends things at 0.1 seconds while the second is still in its delay. A
         // stop that missed the sibling would show as a count at half a second.
         return Spawn::create({Sequence::create({DelayTime::create(0.1f), ending(), counting()}),
                               Sequence::create({DelayTime::create(0.5f), counting()})});
     }},
};

const Ending kEndings[] = {
    {"StopAllActions", [](Node* n) { n->stopAllActions(); }},
    {"RemoveFromParent", [](Node* n) { n->removeFromParent(); }},
};

class CallbackEndsContainerTest : public ActionTestFixture,
                                  public ::testing::WithParamInterface<std::tuple<EndingContainer, Ending>> {};

TEST_P(CallbackEndsContainerTest, NothingAfterTheCallbackRuns) {
    const auto& [container, ending] = GetParam();
    int counted = 0;
    node_->runAction(container.make([&] { return CallFuncN::create(ending.end); },
                                    [&] { return CallFunc::create([&] { ++counted; }); }));
    node_ = nullptr;  // it may be gone after the ending callback
    step(60);
    // The repeats count once before they end; nothing counts after.
    const int expected = container.name == "Repeat" || container.name == "RepeatForever" ? 1 : 0;
    EXPECT_EQ(counted, expected);
    EXPECT_EQ(runningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Endings, CallbackEndsContainerTest,
                         ::testing::Combine(::testing::ValuesIn(kEndingContainers), ::testing::ValuesIn(kEndings)),
                         [](const auto& info) { return std::get<0>(info.param).name + std::get<1>(info.param).name; });

TEST_F(ActionsTest, ContainersKeepTheirInnerActionsAlive) {
    auto* move = MoveBy::create(1.0f, {60, 0});
    node_->runAction(Sequence::create({DelayTime::create(0.5f), move}));
    EXPECT_EQ(move->getReferenceCount(), 2u);  // the autorelease pool's and the sequence's
    // 30 frames of delay and 60 of moving bring the sequence to its end exactly here, where x is
    // 100 + 60.
    step(90);                                  // the pool drained on frame 1: the sequence alone kept it
    EXPECT_EQ(node_->getPositionX(), 160);
}

// A flash started again while it runs restarts under its tag: one action runs, made once, its
// end comes once, a flash time after the last start, and actions under other tags carry on.
TEST_F(ActionsTest, RestartOrRunRestartsTheTaggedActionAndLeavesOthersAlone) {
    int made = 0, ended = 0, endedAtFrame = 0;
    // Counts its own calls, which tells a restart of the running action from a replacement by a
    // new one.
    auto flash = [&] {
        ++made;
        return Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] {
                                     ++ended;
                                     endedAtFrame = frame_;
                                 })});
    };
    // Lasts 120 frames, so it is still running at frame 90, when tag 7 is looked up.
    auto* other = node_->runAction(MoveBy::create(2.0f, {120, 0}));
    other->setTag(7);
    for (int i = 0; i < 10; ++i) {
        node_->restartOrRun(3, flash);
        step(6);  // a tenth of a second between starts, shorter than the flash
    }
    // The ten starts fall on frames 0, 6 and so on to 54, and the last step has brought the count
    // to 60.
    const int lastStart = frame_ - 6;
    EXPECT_EQ(node_->numberOfRunningActions(), 2u);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(ended, 0);
    step(30);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(endedAtFrame - lastStart, 30, 1);
    EXPECT_NE(node_->getActionByTag(7), nullptr);
    EXPECT_EQ(node_->getActionByTag(3), nullptr);
    // Once it has ended, the next start makes a new one.
    node_->restartOrRun(3, flash);
    EXPECT_EQ(made, 2);
}

// A pattern animation is built once and shared; it is built again when its frames change in the
// frame cache, and one that misses frames is not kept (the frames may come later).
TEST_F(ActionsTest, PatternAnimationsAreSharedUntilTheirFramesChange) {
    // Both caches are shared across the process, so the test uses names of its own and takes the
    // frames out again at the end.
    auto& frames = SpriteFrameCache::getInstance();
    auto& cache = AnimationCache::getInstance();
    for (int i = 1; i <= 3; ++i)
        frames.addSpriteFrame(SpriteFrame::create(nullptr, Rect(8.f * i, 0, 8, 8)), "pat_test" + std::to_string(i));
    Animation* once = cache.framePattern("pat_test%d", 3, 0.1f, 2);
    ASSERT_EQ(once->getFrames().size(), 3u);
    EXPECT_EQ(once->getLoops(), 2u);
    EXPECT_EQ(cache.framePattern("pat_test%d", 3, 0.1f, 2), once);
    EXPECT_NE(cache.framePattern("pat_test%d", 3, 0.1f, 1), once);  // other loops, other animation

    SpriteFrame* replaced = SpriteFrame::create(nullptr, Rect(0, 40, 8, 8));
    // Adding under a name already in use puts the new frame in place of the old, which must make
    // the cached animation stale.
    frames.addSpriteFrame(replaced, "pat_test2");
    Animation* again = cache.framePattern("pat_test%d", 3, 0.1f, 2);
    ASSERT_EQ(again->getFrames().size(), 3u);
    // pat_test2 is the second frame, index 1; finding the replacement there shows that the
    // animation was rebuilt.
    EXPECT_EQ(again->getFrames()[1].get(), replaced);

    // Only three of the four frames exist, so the result is short: it has three and leaves out
    // pat_test4.
    Animation* partial = cache.framePattern("pat_test%d", 4, 0.1f);
    EXPECT_EQ(partial->getFrames().size(), 3u);
    frames.addSpriteFrame(SpriteFrame::create(nullptr, Rect(0, 80, 8, 8)), "pat_test4");
    EXPECT_EQ(cache.framePattern("pat_test%d", 4, 0.1f)->getFrames().size(), 4u);
    for (int i = 1; i <= 4; ++i) frames.removeSpriteFrameByName("pat_test" + std::to_string(i));
}

// ---- stopping a container stops what runs inside it -------------------------------------------

struct StopCase {
    std::string name;
    std::function<Action*(ActionInterval* inner)> wrap;
};

class ContainerStopTest : public ActionTestFixture, public ::testing::WithParamInterface<StopCase> {};

// Stopped while the blink inside has the node hidden, the container must stop the blink, which
// shows the node again.
TEST_P(ContainerStopTest, StopStopsTheRunningInnerAction) {
    // Two blinks in a second take 30 frames each with the node hidden for the first half, so frame
    // 5 lies within the first hidden stretch.
    Action* outer = GetParam().wrap(Blink::create(1.0f, 2));
    node_->runAction(outer);
    step(5);
    ASSERT_FALSE(node_->isVisible());
    node_->stopAction(outer);
    EXPECT_TRUE(node_->isVisible());
    // Frame 35 would fall in the hidden half of the second blink, so a blink that had survived the
    // stop would show itself.
    step(30);
    EXPECT_TRUE(node_->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Containers, ContainerStopTest,
    ::testing::Values(StopCase{"Sequence", [](ActionInterval* a) { return Sequence::create({a}); }},
                      StopCase{"Spawn",
                               [](ActionInterval* a) {
                                   return Spawn::create({DelayTime::create(2.0f), a});
                               }},
                      StopCase{"Repeat", [](ActionInterval* a) { return Repeat::create(a, 3); }},
                      StopCase{"RepeatForever", [](ActionInterval* a) { return RepeatForever::create(a); }},
                      StopCase{"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }}),
    [](const auto& info) { return info.param.name; });

// ---- animate without anything to show -----------------------------------------------------------

TEST_F(ActionsTest, AnimateWithNothingToShowIsHarmless) {
    // Covers three ways to have nothing to show: no animation, one without frames, and a target
    // that is not a sprite.
    SpriteFrame* own = SpriteFrame::create(nullptr, Rect(0, 0, 8, 8));
    Sprite* sprite = Sprite::createWithSpriteFrame(own);
    scene_->addChild(sprite);
    Animation* empty = Animation::create();
    empty->setRestoreOriginalFrame(true);
    Animation* playable = Animation::create({SpriteFrame::create(nullptr, Rect(8, 0, 8, 8))}, 0.1f);

    Animate* none = Animate::create(nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getDuration(), 0);
    EXPECT_EQ(Animate::create(empty)->getDuration(), 0);
    sprite->runAction(none);
    sprite->runAction(Animate::create(empty));
    // Repeating an action of zero length must give control back on each frame; if it tried to use
    // up the time by repeating, step would not return.
    sprite->runAction(RepeatForever::create(Animate::create(empty)));
    node_->runAction(Animate::create(playable));  // not a sprite
    step(10);
    EXPECT_TRUE(sprite->isFrameDisplayed(own));
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);  // only the one that repeats forever
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

}  // namespace
