// Nodes that run while the director is paused: their actions and callbacks go on the UI clock,
// everything else stands still.
#include "EngineFixture.h"
#include "engine/actions/FadeTo.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

using engine::Director;
using engine::FadeTo;
using engine::Node;

using UiClockTest = EngineFixture;

TEST_F(UiClockTest, PausedDirectorRunsOnlyTheMarkedNodes) {
    Node* game = Node::create();
    Node* plate = Node::create();
    plate->setRunsWhilePaused(true);
    scene->addChild(game);
    scene->addChild(plate);
    int gameTicks = 0, plateTicks = 0;
    game->schedule([&](float) { ++gameTicks; }, "tick");
    plate->schedule([&](float) { ++plateTicks; }, "tick");
    game->runAction(FadeTo::create(0.5f, 0));
    plate->runAction(FadeTo::create(0.5f, 0));

    Director::getInstance().pause();
    frames(31);  // the fades take their first step in the frame after they start
    EXPECT_EQ(gameTicks, 0);
    EXPECT_EQ(game->getOpacity(), 255);
    EXPECT_EQ(plateTicks, 31);
    EXPECT_EQ(plate->getOpacity(), 0);
    EXPECT_EQ(plate->numberOfRunningActions(), 0u);

    Director::getInstance().resume();
    frames(1);
    EXPECT_EQ(gameTicks, 1);
    EXPECT_EQ(plateTicks, 32);  // once a frame, not twice, when nothing is paused
}

TEST_F(UiClockTest, MarkedNodeOutsideTheSceneWaitsAndGoesWithItsCallbacks) {
    engine::RefPtr<Node> plate(Node::create());  // kept alive outside the tree
    plate->setRunsWhilePaused(true);
    int ticks = 0;
    plate->schedule([&](float) { ++ticks; }, "tick");
    frames(3);
    EXPECT_EQ(ticks, 0);  // not in the running scene yet
    scene->addChild(plate.get());
    Director::getInstance().pause();
    frames(3);
    EXPECT_EQ(ticks, 3);
    plate->removeFromParent();
    frames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(Director::getInstance().getUiScheduler().timerCount(), 0u);
}

TEST_F(UiClockTest, ChangingTheMarkStopsWhatRanOnTheOldClock) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(FadeTo::create(1.0f, 0));
    node->setRunsWhilePaused(true);
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    frames(2);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(Director::getInstance().getScheduler().timerCount(), 0u);
}
