/*
 * Takes battles through victory, defeat, revival, the tutorial, the opening talk and the back key,
 * and checks the globals and settings they leave. A test builds a battle, then posts
 * notifications, queues input or calls a handler directly, and steps time with frames(), where 30
 * frames make half a second. Globals and settings are shared by the whole process. Tests that need
 * several battles reset the scenes between them, which leaves the settings in place, so gold and
 * progress carry over.
 */
#include "BattleFixture.h"
#include "app/Notifications.h"
#include "engine/scene/Touch.h"
#include "support/ProcessReset.h"

using engine::Director;
using engine::NotificationCenter;
using engine::SettingsStore;

using BattleFlowTest = BattleFixture;

namespace {
// Reads the store in memory, so it sees a write before it is flushed to disk.
int setting(const std::string& key) { return SettingsStore::getInstance().getIntegerForKey(key); }
}  // namespace

// The win note arrives again on each frame, so the wait must neither start over nor run twice.
TEST_F(BattleFlowTest, WinOnEveryStepRunsTheBookkeepingOnceAfterHalfASecond) {
    build(7);
    frames(1);
    HP_Player = 60;  // 60 % health on level 7: 2 stars, 0.6 * (2 * 10 + 2 * 100) = 132 gold
    // Marks the first win as already rewarded; otherwise the 10000 gold gift would be added to the
    // 132.
    SettingsStore::getInstance().setIntegerForKey(kKeyTeach, 1);
    // 29 frames are 0.483 s, just short of the wait. The frame after the checks makes it 30, and
    // had a repeated note restarted the wait, iStar would still be 0 there.
    for (int i = 0; i < 29; ++i) {
        post(kNoteWin);
        frames(1);
    }
    EXPECT_TRUE(bGameEnd);
    EXPECT_EQ(iStar, 0);  // not yet: the bookkeeping waits 0.5 s
    post(kNoteWin);
    frames(1);
    EXPECT_EQ(iStar, 2);
    EXPECT_EQ(iRMoney, 132);
    // Another second of win notes. A second round of bookkeeping would bring the gold to 264.
    for (int i = 0; i < 60; ++i) {
        post(kNoteWin);
        frames(1);
    }
    EXPECT_EQ(setting(kKeyMyGold), 132);  // credited once, by the win screen
    // Six levels to a scene, both counted from 0: level 7 is scene 1, level 1. The win therefore
    // opens level 2 of that scene.
    EXPECT_EQ(setting("level_star_1_1"), 2);
    EXPECT_TRUE(SettingsStore::getInstance().getBoolForKey("level_unlock_1_2"));
    EXPECT_TRUE(SettingsStore::getInstance().getBoolForKey("scene_unlock_1"));
}

TEST_F(BattleFlowTest, StarsAndGoldAtTheEdges) {
    struct Case {
        int level;
        float hp;
        int stars, gold;
    };
    // Gold is the health share times 110 times the scene counted from 1, cut to a whole number:
    // 0.79 * 110 = 86.9 gives 86, and level 35 in the sixth scene gives 660. Stars change between
    // 80 and 79 and between 51 and 50.
    const Case cases[] = {{0, 100, 3, 110}, {0, 80, 3, 88}, {0, 79, 2, 86},
                          {0, 51, 2, 56},   {0, 50, 1, 55}, {35, 100, 3, 660}};
    for (const Case& c : cases) {
        support::resetProcess(support::kScenes);
        build(c.level);
        HP_Player = c.hp;
        // Called directly, which skips the wait between the win note and the bookkeeping.
        game->laterflush_Win(0);
        EXPECT_EQ(iStar, c.stars) << "level " << c.level << " health " << c.hp;
        EXPECT_EQ(iRMoney, c.gold) << "level " << c.level << " health " << c.hp;
    }
}

TEST_F(BattleFlowTest, FirstWinPaysTheGiftOnceAndTheLastLevelWaitsLonger) {
    build(35);
    frames(1);
    post(kNoteWin);
    EXPECT_EQ(iIntroduce, 1);
    // 149 frames are 2.483 s; the next one completes the 2.5 s.
    frames(149);
    EXPECT_EQ(iStar, 0);  // 2.5 s on the last level
    frames(1);
    EXPECT_EQ(iStar, 3);
    EXPECT_EQ(setting(kKeyTeach), 1);
    EXPECT_EQ(setting(kKeyMyGold), 10000 + 660);
    // The next battle's win pays no gift.
    support::resetProcess(support::kScenes);
    // The settings survived the reset, so the gift stays marked as paid and this win adds just its
    // own 110.
    build(0);
    game->laterflush_Win(0);
    EXPECT_EQ(setting(kKeyMyGold), 10000 + 660 + 110);
}

TEST_F(BattleFlowTest, FailAfterWinIsIgnoredAndReviveResumes) {
    build(3);
    frames(1);
    // Both notes come with no frame between them: the first one decides the battle.
    post(kNoteWin);
    post(kNoteFail);
    EXPECT_FALSE(game->bLost);
    EXPECT_FALSE(Director::getInstance().isPaused());

    support::resetProcess(support::kScenes);
    build(3);
    frames(1);
    post(kNoteFail);
    EXPECT_TRUE(game->bLost);
    EXPECT_TRUE(bGameEnd);
    EXPECT_TRUE(Director::getInstance().isPaused());  // the fail screen pauses the battle
    post(kNoteFail);                                  // a second one changes nothing
    // Emptied by hand, so that the 100 read after the revival can come from nowhere else.
    HP_Player = 0;
    post(kNoteRevived);
    EXPECT_FLOAT_EQ(HP_Player, 100);
    EXPECT_FALSE(game->bLost);
    EXPECT_FALSE(bGameEnd);
}

// ShowTeach shows the stored step and stores the next one; 5 means finished and stays 5.
TEST_F(BattleFlowTest, TutorialStepsFollowGameTeach) {
    struct Case {
        int stored;
        int written;
        bool halts;
        const char* picture;  // frame of the child tagged kTeachTag, or null
    };
    // The pictures do not follow the step numbers: step 2 shows teach_14 and step 3 teach_13.
    const Case cases[] = {{0, 1, true, "teach_11.png"}, {1, 2, true, "teach_12.png"}, {2, 3, true, "teach_14.png"},
                          {3, 4, true, "teach_13.png"}, {4, 5, true, nullptr},        {5, 5, false, nullptr}};
    for (const Case& c : cases) {
        support::resetProcess(support::kScenes);
        SettingsStore::getInstance().setIntegerForKey(kKeyGameTeach, c.stored);
        build(0);
        // Cleared after the build, so that the value checked below is the one ShowTeach leaves.
        bGameEnd = false;
        game->ShowTeach();
        EXPECT_EQ(setting(kKeyGameTeach), c.written) << "step " << c.stored;
        EXPECT_EQ(bGameEnd, c.halts) << "step " << c.stored;
        auto* shown = dynamic_cast<engine::Sprite*>(game->getChildByTag(Game::kTeachTag));
        if (c.picture) {
            ASSERT_NE(shown, nullptr) << "step " << c.stored;
            EXPECT_TRUE(shown->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName(c.picture)))
                << "step " << c.stored;
        } else if (c.stored == 4) {
            EXPECT_TRUE(game->bTeachFireball);  // the pointing hand at bomb slot 2
            EXPECT_NE(shown, nullptr);
        } else {
            EXPECT_EQ(shown, nullptr);
        }
    }
}

TEST_F(BattleFlowTest, FirstTouchClosesTheTalkAndShowsTheIntroduction) {
    SettingsStore::getInstance().setIntegerForKey(kKeyGameTeach, 5);
    std::vector<std::string> posted;
    // Observers are added before the build, which may already post. Each lambda copies its own n
    // but refers to the local list.
    for (const char* n : {kNoteShowEvent, kNoteHideEvent, kNoteShowIntroduce})
        NotificationCenter::getInstance().addObserver(
            this, [&posted, n](engine::Ref*) { posted.push_back(n); }, n);
    build(6);  // the first level of scene 1 opens with its story talk
    frames(1);
    EXPECT_TRUE(game->bIntroPending);
    Director::getInstance().queueEvent({engine::InputEvent::Type::TouchesBegan, {{0, {480, 300}}}});
    frames(1);
    EXPECT_FALSE(game->bIntroPending);
    EXPECT_TRUE(game->bFiring);  // the finger that closed the talk stays down and fires
    EXPECT_EQ(posted, (std::vector<std::string>{kNoteShowEvent, kNoteHideEvent, kNoteShowIntroduce}));
    EXPECT_EQ(game->getChildByTag(Game::kTeachTag), nullptr);  // tutorial done: no picture
    // The observers write into a local list, so they must be gone before it is.
    NotificationCenter::getInstance().removeAllObservers(this);
}

TEST_F(BattleFlowTest, CarriedSlotsComeFromTheSettingsEachBattle) {
    // The leftover 7 must turn into 0, which shows that unused slots are cleared and not just
    // skipped.
    arrGunID[2] = 7;  // left over from an earlier battle of the process
    SettingsStore::getInstance().setIntegerForKey("select_gun_0", 2);
    build(4);
    EXPECT_EQ(arrGunID[0], 1);
    EXPECT_EQ(arrGunID[1], 8);  // shop id 2 is gun 8
    EXPECT_EQ(arrGunID[2], 0);
    EXPECT_EQ(game->iGunCount, 2);
    EXPECT_EQ(iGunID, 1);
}

TEST_F(BattleFlowTest, BackKeyEndsTheDirector) {
    build(0);
    frames(1);
    // Queued input is handled in the next frame, so the result is read after one.
    Director::getInstance().queueEvent({engine::InputEvent::Type::KeyBack, {}});
    frames(1);
    EXPECT_TRUE(Director::getInstance().hasEnded());
}
