// The battle's HUD through real battles: counters, the timed reward, the burst bonus, the pause
// panel and the offers, the end screens, the talks, cards and the gun-switch step.
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "app/Notifications.h"
#include "bridge/EncodeUtil.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "hud/TutorialShade.h"
#include "support/ProcessReset.h"
#include "ui/Effect.h"

using engine::Director;
using engine::Label;
using engine::LabelAtlas;
using engine::MenuItem;
using engine::Node;
using engine::NotificationCenter;
using engine::Vec2;

namespace {

// The burst's self-removing pictures (bubble or banner) at z-order `z`; the level number shares
// the bubble's depth.
std::vector<Node*> effectsAt(Node* layer, int z) {
    // Filters by type because a plain child such as the level number can sit at the same z-order
    // as the bubble. The order of the children is kept, and an empty vector means no picture is
    // up.
    std::vector<Node*> out;
    for (Node* c : BattleFixture::childrenAt(layer, z))
        if (dynamic_cast<Effect*>(c)) out.push_back(c);
    return out;
}

// The centre of `node` in design points.
Vec2 centreOf(Node* node) {
    // Works from the node's own content size and converts through its parents, so the result can
    // go straight to tap() however deep the button is nested in its panel.
    const auto size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// Searches every Menu directly under `panel`, since the tag belongs to an item inside a menu and
// not to a child of the panel. A menu without the tag gives null and the search goes on; null
// comes back only when no menu has it. `panel` itself must not be null.
MenuItem* button(Node* panel, int tag) {
    for (Node* c : panel->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(c))
            if (auto* item = dynamic_cast<MenuItem*>(menu->getChildByTag(tag))) return item;
    return nullptr;
}

}  // namespace

// Drives the HUD in three ways: taps at design points, posted notifications, and direct calls to
// the handlers. Time moves only through frames() and seconds(), so two calls with neither between
// them happen at the same moment of the battle. Gold and tutorial progress live in the store,
// while health, round and reward time are globals the tests write directly.
class InfoBarTest : public BattleFixture {
protected:
    // A battle past every tutorial: no talk, no tutorial step.
    InfoBar* battle(int level = 1) {
        // Both tutorial counters must be stored before build(): a lower value can start a step
        // during the build itself and pause the battle, as the gun-switch test shows with
        // kKeyTeach at 4.
        store().setIntegerForKey(kKeyGameTeach, 5);
        store().setIntegerForKey(kKeyTeach, 5);
        build(level);
        frames(1);
        return hud();
    }
    // Null until a battle is built. countdown() and rewardButton() use the result unchecked, so
    // call them only after build().
    InfoBar* hud() const { return game ? game->pInfoBar : nullptr; }
    // Walks from menu to reward button to label and gives null when a link is missing, so a test
    // can assert on it before reading the text.
    Label* countdown() const {
        Node* menu = hud()->getChildByTag(InfoBar::kRewardMenuTag);
        Node* reward = menu ? menu->getChildByTag(InfoBar::kRewardButtonTag) : nullptr;
        return reward ? dynamic_cast<Label*>(reward->getChildByTag(InfoBar::kCountdownTag)) : nullptr;
    }
    // Unlike countdown(), this takes the reward menu for granted and needs a HUD that has one.
    MenuItem* rewardButton() const {
        return dynamic_cast<MenuItem*>(
            hud()->getChildByTag(InfoBar::kRewardMenuTag)->getChildByTag(InfoBar::kRewardButtonTag));
    }
    // A second is 60 frames. Adding a half before the cast rounds to the nearest frame, so 0.55 s
    // runs 33 frames and a product just under a whole number loses none.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    void tapPause() { tap({925, 605}); }
    void tapField() { tap({600, 380}); }
    int gold() const { return store().getIntegerForKey(kKeyMyGold); }
};

// From the fourth entry on, each value is the sum of the three before it: 70 + 150 + 400 = 620 for
// the times, and 100 + 600 + 1500 = 2200 for the gold.
TEST_F(InfoBarTest, RewardTablesFollowTheirRecurrence) {
    battle();
    const int times[8] = {70, 150, 400, 620, 1170, 2190, 3980, 7340};
    const int golds[8] = {100, 600, 1500, 2200, 4300, 8000, 14500, 26800};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(rewardTime[i], times[i]) << i;
        EXPECT_EQ(rewardGold[i], golds[i]) << i;
    }
}

TEST_F(InfoBarTest, CountdownOpensOneTickAfterZeroAndCollectingRestartsIt) {
    // Set before the battle is built, so that the label starts from two seconds.
    iCurTime = 2;
    battle();
    ASSERT_NE(countdown(), nullptr);
    EXPECT_EQ(countdown()->getString(), "00:00:02");
    seconds(1);
    EXPECT_EQ(countdown()->getString(), "00:00:01");
    seconds(1);
    EXPECT_EQ(countdown()->getString(), "00:00:00");
    EXPECT_FALSE(rewardButton()->isEnabled());  // all zeros shown, still closed
    // The third tick opens the button: two seconds on the clock take three ticks, because the one
    // that reaches zero only shows the zeros.
    seconds(1);
    EXPECT_TRUE(rewardButton()->isEnabled());
    EXPECT_FALSE(countdown()->isVisible());

    // Collecting pays rewardGold[0], so 50 + 100 = 150. The index then moves to 1 and the clock
    // restarts from rewardTime[1], 150 s, shown as 00:02:30.
    store().setIntegerForKey(kKeyMyGold, 50);
    hud()->Enter_reward(rewardButton());
    EXPECT_EQ(gold(), 150);
    EXPECT_EQ(iReward, 1);
    EXPECT_EQ(iCurTime, 150);
    EXPECT_FALSE(rewardButton()->isEnabled());
    EXPECT_TRUE(countdown()->isVisible());
    EXPECT_EQ(countdown()->getString(), "00:02:30");
    // The plate saying so stands above a round card that may be fading at the centre.
    EXPECT_EQ(childrenAt(hud(), InfoBar::kZPlate).size(), 1u);
}

TEST_F(InfoBarTest, ABattleStartedWithTheRewardDueShowsTheButtonOpen) {
    // Zero at the start is already due: the button is open after the single frame battle() runs,
    // without the extra tick a running countdown needs.
    iCurTime = 0;
    battle();
    EXPECT_TRUE(rewardButton()->isEnabled());
    EXPECT_FALSE(countdown()->isVisible());
}

TEST_F(InfoBarTest, BurstTitleReadsHitForOneAndHitsForMore) {
    struct Case {
        int count;
        const char* title;
    };
    // The count goes back to 1 after 2, so the title has to change in both directions and not just
    // once from its first picture.
    const Case cases[] = {{1, "lb_comb1.png"}, {2, "lb_comb.png"}, {1, "lb_comb1.png"}, {10, "lb_comb.png"}};
    InfoBar* bar = battle();
    for (const Case& c : cases) {
        bar->ShowHit(c.count);
        EXPECT_TRUE(shows(bar->getChildByTag(InfoBar::kBurstTitleTag), c.title)) << c.count;
    }
}

TEST_F(InfoBarTest, BurstBonusByExactCount) {
    struct Case {
        int count, bonus;
    };
    // A bonus is half the count, paid only when the count is exactly one of the seven steps. 15
    // lies between two steps and 9 just under the first, so both pay nothing.
    const Case cases[] = {{10, 5}, {20, 10}, {50, 25}, {100, 50}, {200, 100}, {500, 250}, {1000, 500}, {15, 0}, {9, 0}};
    InfoBar* bar = battle();
    for (const Case& c : cases) {
        // Gold goes back to 1000 for each case, so the bonuses do not add up across the table.
        store().setIntegerForKey(kKeyMyGold, 1000);
        // A count with a bonus must leave exactly one bubble, its own in place of the last. A
        // count without one must leave the number as it was: the bubble of 1000 is still up when
        // 15 and 9 come, as no frame runs between the cases.
        const size_t bubbles = effectsAt(bar, InfoBar::kZBubble).size();
        bar->ShowHit(c.count);
        EXPECT_EQ(gold(), 1000 + c.bonus) << "count " << c.count;
        EXPECT_EQ(effectsAt(bar, InfoBar::kZBubble).size(), c.bonus ? 1u : bubbles) << "count " << c.count;
        auto* number = dynamic_cast<LabelAtlas*>(bar->getChildByTag(InfoBar::kBurstCountTag));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(c.count));
        EXPECT_EQ(number->getOpacity(), 255);
    }
}

// Bursts of 10 and 20 kills often come within the bubble's 3 s: the newer bubble and gold banner
// replace the older ones instead of printing over them ("Got 5 gold!" under "Got 10 gold!").
TEST_F(InfoBarTest, ANewBurstReplacesTheBubbleAndBannerOfTheLastOne) {
    InfoBar* bar = battle();
    // Joins the labels in child order, because the banner's sentence may be split over several of
    // them around the gold amount.
    auto wordsOf = [](Node* n) {
        std::string all;
        for (Node* c : n->getChildren())
            if (auto* l = dynamic_cast<Label*>(c)) all += l->getString();
        return all;
    };
    bar->ShowHit(10);
    seconds(1.0f);
    // One second later the first pair is still up, so this call has to replace it. The banner must
    // then read 10, the bonus for 20 kills.
    bar->ShowHit(20);
    const std::vector<Node*> bubbles = effectsAt(bar, InfoBar::kZBubble);
    const std::vector<Node*> banners = effectsAt(bar, InfoBar::kZBanner);
    ASSERT_EQ(bubbles.size(), 1u);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(wordsOf(bubbles[0]), tableText("HitTalk20"));
    EXPECT_EQ(wordsOf(banners[0]), tableText("Reward1") + "10" + tableText("Reward2"));
    seconds(3.5f);  // the newer pair still goes in its own time
    EXPECT_TRUE(effectsAt(bar, InfoBar::kZBubble).empty());
    EXPECT_TRUE(effectsAt(bar, InfoBar::kZBanner).empty());
}

TEST_F(InfoBarTest, ProgressBarShowsTheTimeLeftOfThreeRounds) {
    struct Case {
        int round, time, width;
    };
    // The full bar is 362 wide for three rounds of 50 s, 150 s in all. Round 1 at 25 s has used 75
    // s, leaving half: 181. Round 2 at 49 s leaves 1 s, 362 / 150 = 2.4, shown as 2. Round 2 at 70
    // s is past the end and must stop at 0 and not go negative.
    const Case cases[] = {{0, 0, 362}, {1, 25, 181}, {2, 49, 2}, {3, 0, 0}, {2, 70, 0}};
    InfoBar* bar = battle();
    for (const Case& c : cases) {
        iRoundTime = 50;
        iRound = c.round;
        iGameTime = c.time;
        // Called directly with no frame in between, so the battle's clock cannot move the values
        // just set. The marker must stand at the fill's right end, hence the same expected number
        // for both.
        bar->UpDataJinDu(nullptr);
        Node* frame = bar->getChildByTag(InfoBar::kProgressTag);
        auto* fill = dynamic_cast<engine::Sprite*>(frame->getChildByTag(InfoBar::kProgressFillTag));
        EXPECT_FLOAT_EQ(fill->getContentSize().width, static_cast<float>(c.width)) << c.round << "/" << c.time;
        EXPECT_FLOAT_EQ(frame->getChildByTag(InfoBar::kProgressMarkerTag)->getPositionX(), static_cast<float>(c.width))
            << c.round << "/" << c.time;
    }
}

TEST_F(InfoBarTest, HealthBarFillFollowsHealth) {
    struct Case {
        float hp, max, width;
    };
    // The fill is 133 wide at full health and follows the ratio, not the points: 30 of 60 gives
    // the same 66.5 as 50 of 100. The half shows that the width is not cut to a whole number.
    const Case cases[] = {{100, 100, 133}, {0, 100, 0}, {50, 100, 66.5f}, {30, 60, 66.5f}};
    InfoBar* bar = battle();
    for (const Case& c : cases) {
        // Both globals are written before the post, since the notification carries no numbers and
        // the bar is checked straight after it.
        HP_Player = c.hp;
        maxHP_Player = c.max;
        post(kNoteHealthChanged);
        EXPECT_FLOAT_EQ(bar->pBloodFill->getContentSize().width, c.width) << c.hp << "/" << c.max;
    }
}

TEST_F(InfoBarTest, HitFlashIsOneOverlayThatEveryHitRestarts) {
    InfoBar* bar = battle();
    const size_t before = bar->getChildrenCount();
    // Hits come 20 frames apart, less than the 24 frames (0.4 s) a fade must have run before it
    // may restart. The fade therefore starts at frames 0, 40 and 80, and after 100 frames it is a
    // third along, near 170 of 255.
    for (int i = 0; i < 5; ++i) {
        post(kNoteHealthChanged);
        frames(20);
    }
    EXPECT_EQ(bar->getChildrenCount(), before);  // no sprite per hit
    ASSERT_NE(bar->pHitFlash, nullptr);
    EXPECT_TRUE(bar->pHitFlash->isVisible());
    EXPECT_GT(bar->pHitFlash->getOpacity(), 150);  // the last hit but one, 1/3 s ago, restarted the fade
    // On the battle layer, under its bottom bar: under everything the HUD shows.
    EXPECT_EQ(bar->pHitFlash->getParent(), game);
    EXPECT_LT(bar->pHitFlash->getZOrder(), Game::kBarZ);
}

TEST_F(InfoBarTest, HitFlashRestartsOnlyOnceItsFadeHasShown) {
    // A crowd at the wall: a hit every 0.1 s for 2 s. The flash restarts when the fade is 0.4 s
    // along, not at every hit: 5 restarts after the first one (at 0.4, 0.8, 1.2, 1.6, 2.0 s).
    InfoBar* bar = battle();
    int restarts = 0;
    int last = 0;
    // The loop includes frame 120, where the fifth restart falls: hits come every 6 frames and
    // restarts every 24, at 24, 48, 72, 96 and 120.
    for (int i = 0; i <= 120; ++i) {
        if (i % 6 == 0) post(kNoteHealthChanged);
        // A hidden flash counts as 0, so a restart shows as a rise in opacity whether or not the
        // last fade had ended. The value is read after the post and before the next frame, when a
        // restart is at its peak.
        const int now = bar->pHitFlash->isVisible() ? bar->pHitFlash->getOpacity() : 0;
        // The first flash, at i = 0, is a start and not a restart.
        if (i > 0 && now > last) ++restarts;
        last = now;
        frames(1);
    }
    EXPECT_EQ(restarts, 5);
    // One hit alone still shows full red, then fades out in its second.
    support::resetProcess(support::kScenes);
    // The reset discards the old scene, so the HUD pointer has to be taken again from the new
    // battle.
    bar = battle();
    post(kNoteHealthChanged);
    EXPECT_EQ(bar->pHitFlash->getOpacity(), 255);
    seconds(0.5f);
    EXPECT_NEAR(bar->pHitFlash->getOpacity(), 127, 6);
    // Together with the half second before, 1.05 s have passed, just over the one-second fade.
    seconds(0.55f);
    EXPECT_FALSE(bar->pHitFlash->isVisible());
}

TEST_F(InfoBarTest, DefeatFlashFadesUnderTheFailScreen) {
    InfoBar* bar = battle();
    // The final hit: "Fail" comes before "UpDataBlood".
    HP_Player = 0;
    post(kNoteFail);
    post(kNoteHealthChanged);
    ASSERT_TRUE(Director::getInstance().isPaused());
    Node* panel = bar->getChildByTag(InfoBar::kEndPanelTag);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(bar->pHitFlash, nullptr);
    EXPECT_EQ(bar->pHitFlash->getParent(), game);  // under the whole HUD, the panel included
    EXPECT_TRUE(bar->pHitFlash->isVisible());
    // The director is paused all this time, so the flash can end only if its fade does not depend
    // on the battle's clock.
    seconds(1.1f);
    EXPECT_FALSE(bar->pHitFlash->isVisible());
    EXPECT_TRUE(Director::getInstance().isPaused());
}

TEST_F(InfoBarTest, ReviveCostsExactlyAThousand) {
    struct Case {
        int gold;
        bool revived;
        int left;
        const char* message;
    };
    // The price is inclusive: exactly 1000 buys the revival and leaves 0, while 999 leaves gold,
    // panel, pause and zero health as they were.
    const Case cases[] = {{1000, true, 0, "Buy3"}, {999, false, 999, "Buy2"}};
    for (const Case& c : cases) {
        // Each case needs its own battle, as the defeat before it has paused the director and may
        // have left its panel open.
        support::resetProcess(support::kScenes);
        InfoBar* bar = battle();
        HP_Player = 0;
        post(kNoteFail);
        // The gold is set with the panel already open, so the purchase must read the store when
        // the button is tapped.
        store().setIntegerForKey(kKeyMyGold, c.gold);
        MenuItem* revive = button(bar->getChildByTag(InfoBar::kEndPanelTag), InfoBar::kReviveTag);
        ASSERT_NE(revive, nullptr);
        tap(centreOf(revive));
        EXPECT_EQ(gold(), c.left) << c.gold;
        EXPECT_EQ(bar->getChildByTag(InfoBar::kEndPanelTag) == nullptr, c.revived) << c.gold;
        EXPECT_EQ(Director::getInstance().isPaused(), !c.revived) << c.gold;
        EXPECT_FLOAT_EQ(HP_Player, c.revived ? 100.0f : 0.0f) << c.gold;
        EXPECT_EQ(plateText(bar, InfoBar::kZPlate), tableText(c.message)) << c.gold;
    }
}

TEST_F(InfoBarTest, PlateOnAPausedScreenStillGoesInItsTime) {
    InfoBar* bar = battle();
    HP_Player = 0;
    post(kNoteFail);
    store().setIntegerForKey(kKeyMyGold, 10);
    tap(centreOf(
        button(bar->getChildByTag(InfoBar::kEndPanelTag), InfoBar::kReviveTag)));  // not enough gold: a 1 s plate
    ASSERT_EQ(childrenAt(bar, InfoBar::kZPlate).size(), 1u);
    // The two waits stand on either side of the plate's one second: still there at 0.9 s, gone at
    // 1.1 s.
    seconds(0.9f);
    EXPECT_EQ(childrenAt(bar, InfoBar::kZPlate).size(), 1u);
    seconds(0.2f);
    EXPECT_TRUE(childrenAt(bar, InfoBar::kZPlate).empty());
    EXPECT_TRUE(Director::getInstance().isPaused());
}

TEST_F(InfoBarTest, FailScreenButtons) {
    struct Case {
        int tag;
        const char* scene;
    };
    const Case cases[] = {{InfoBar::kRestartTag, "Loading"}, {InfoBar::kSelectLevelTag, "SelectLevelScene"}};
    for (const Case& c : cases) {
        support::resetProcess(support::kScenes);
        InfoBar* bar = battle();
        HP_Player = 0;
        post(kNoteFail);
        // Defeat has to stop the HUD's own "step" schedule as well as pause the director, since
        // leaving the screen resumes the director.
        EXPECT_EQ(bar->isScheduled("step"), false);
        MenuItem* item = button(bar->getChildByTag(InfoBar::kEndPanelTag), c.tag);
        ASSERT_NE(item, nullptr) << c.tag;
        tap(centreOf(item));
        // The pause must be lifted by the tap itself, before the next scene runs; otherwise that
        // scene would start paused. The frame after this check lets the scene change take effect.
        EXPECT_FALSE(Director::getInstance().isPaused()) << c.tag;
        frames(1);
        ASSERT_NE(Director::getInstance().getRunningScene(), nullptr);
        ASSERT_GT(Director::getInstance().getRunningScene()->getChildrenCount(), 0u);
        EXPECT_EQ(Director::getInstance().getRunningScene()->getChildren().front()->getDescription(), c.scene) << c.tag;
    }
}

TEST_F(InfoBarTest, WinScreenShowsStarsKillsAndGold) {
    InfoBar* bar = battle(7);
    store().setIntegerForKey(kKeyTeach, 1);
    // Starting from 0 gold makes the stored 132 the whole of the win's payment.
    store().setIntegerForKey(kKeyMyGold, 0);
    iKill = 17;
    HP_Player = 60;  // 2 stars and 132 gold on level 7
    game->laterflush_Win(0);
    Node* panel = bar->getChildByTag(InfoBar::kEndPanelTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(gold(), 132);
    // The panel's number labels are collected in child order, which puts the kills before the
    // gold.
    std::vector<std::string> numbers;
    bool badge = false;
    for (Node* c : panel->getChildren()) {
        if (auto* l = dynamic_cast<LabelAtlas*>(c)) numbers.push_back(l->getString());
        badge = badge || shows(c, "win_star2.png");
    }
    EXPECT_TRUE(badge);
    EXPECT_EQ(numbers, (std::vector<std::string>{"17", "132"}));
    // Unlike defeat, a win leaves the director running and only stops the HUD's "step" schedule.
    EXPECT_FALSE(Director::getInstance().isPaused());
    EXPECT_FALSE(bar->isScheduled("step"));
}

TEST_F(InfoBarTest, TrialPriceTakesTheLastMatchingDiscount) {
    struct Case {
        int listed[3];  // shop ids on sale under zheID_1..3
        int numbers[3];
        int price, asked;
    };
    // The discount numbers 0, 1, 2 and 3 ask 70, 75, 80 and 85 percent. In the second row gun 4 is
    // listed twice, at 75 and then 85, and the later one gives 850. 999 at 85 percent is 849.15,
    // cut to 849.
    const Case cases[] = {
        {{0, 4, 0}, {0, 1, 0}, 1000, 750},   // 75 %
        {{0, 4, 4}, {0, 1, 3}, 1000, 850},   // a later match replaces an earlier one
        {{4, 0, 0}, {3, 0, 0}, 999, 849},    // 85 %, truncated
        {{4, 0, 0}, {0, 0, 0}, 1000, 700},   // 70 %
        {{4, 0, 0}, {2, 0, 0}, 1000, 800},   // 80 %
        {{5, 6, 7}, {0, 0, 0}, 1000, 1000},  // not on sale
    };
    InfoBar* bar = battle();
    for (const Case& c : cases) {
        store().setIntegerForKey(kKeyTryId, 4);
        store().setIntegerForKey(kKeyTryPrice, c.price);
        for (int i = 0; i < 3; ++i) {
            // The discount keys count from 1, while the gun slot keys used in the next test count
            // from 0.
            store().setIntegerForKey(formatKey(kKeyZheID, i + 1), c.listed[i]);
            store().setIntegerForKey(formatKey(kKeyZheNumb, i + 1), c.numbers[i]);
        }
        bar->Enter_stop4(nullptr);
        EXPECT_EQ(store().getIntegerForKey(kKeyTryCurPrice), c.asked) << c.price;
        // Opening the offer puts up a panel and pauses the battle. Both are undone by hand here,
        // so that each case opens a fresh offer.
        bar->removeChildByTag(InfoBar::kTrialPanelTag, true);
        Director::getInstance().resume();
    }
}

TEST_F(InfoBarTest, BoughtTrialGunTakesTheFirstFreeSlotOrSlotZero) {
    struct Case {
        int before[3], after[3];
    };
    // 0 marks an empty slot. With all three full, slot 0 is overwritten even when gun 4 is already
    // in slot 1, giving 4, 4, 5. With all three empty, only the first is filled.
    const Case cases[] = {{{2, 0, 5}, {2, 4, 5}}, {{2, 4, 5}, {4, 4, 5}}, {{0, 0, 0}, {4, 0, 0}}};
    InfoBar* bar = battle();
    for (const Case& c : cases) {
        // Slots, price and gold are all stored anew before the offer opens, because the purchase
        // in the case before changed them.
        for (int s = 0; s < 3; ++s) store().setIntegerForKey(formatKey(kKeySelectGun, s), c.before[s]);
        store().setIntegerForKey(kKeyTryId, 4);
        store().setIntegerForKey(kKeyTryPrice, 100);
        store().setIntegerForKey(kKeyMyGold, 500);
        bar->Enter_stop4(nullptr);
        tap(centreOf(button(bar->getChildByTag(InfoBar::kTrialPanelTag), InfoBar::kTrialBuyTag)));
        EXPECT_EQ(bar->getChildByTag(InfoBar::kTrialPanelTag), nullptr);
        EXPECT_FALSE(Director::getInstance().isPaused());
        EXPECT_EQ(gold(), 400);
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(store().getIntegerForKey(formatKey(kKeySelectGun, s)), c.after[s]) << "slot " << s;
    }
}

TEST_F(InfoBarTest, TrialOfferWithoutGoldStaysOpenAndPaused) {
    InfoBar* bar = battle();
    store().setIntegerForKey(kKeyTryId, 4);
    store().setIntegerForKey(kKeyTryPrice, 1000);
    // With 10 gold against a price of 1000 the purchase is refused: the offer must neither close
    // nor resume the battle, only say so on a plate.
    store().setIntegerForKey(kKeyMyGold, 10);
    bar->Enter_stop4(nullptr);
    tap(centreOf(button(bar->getChildByTag(InfoBar::kTrialPanelTag), InfoBar::kTrialBuyTag)));
    EXPECT_NE(bar->getChildByTag(InfoBar::kTrialPanelTag), nullptr);
    EXPECT_TRUE(Director::getInstance().isPaused());
    EXPECT_EQ(plateText(bar, InfoBar::kZPlate), tableText("Buy2"));
    seconds(1.1f);  // the plate goes although the offer holds the battle
    EXPECT_TRUE(childrenAt(bar, InfoBar::kZPlate).empty());
}

TEST_F(InfoBarTest, FieldTapAfterThePauseButtonLeavesTheBattlePaused) {
    InfoBar* bar = battle(1);  // not the first level of a scene: no talk, the first touch is still due
    ASSERT_TRUE(game->bIntroPending);
    tapPause();
    // Half a second outlasts the panel's 0.25 s fade, so the panel is fully open before the field
    // is touched. The tap on the pause button has not used up the battle's first touch.
    seconds(0.5f);
    ASSERT_TRUE(Director::getInstance().isPaused());
    tapField();  // the battle's first touch
    EXPECT_FALSE(game->bIntroPending);
    // Runs on for half a second, so that a resume arriving late would be caught too.
    frames(30);
    EXPECT_TRUE(Director::getInstance().isPaused());
    EXPECT_NE(bar->getChildByTag(InfoBar::kPausePanelTag), nullptr);
}

TEST_F(InfoBarTest, FirstTouchClosesTheTalkAndResumes) {
    // Level 6 opens a scene, so the battle starts paused under a talk. The closing touch must do
    // three things at once: remove the talk, resume the battle and bring up the round card.
    InfoBar* bar = battle(6);
    ASSERT_NE(bar->getChildByTag(InfoBar::kTalkTag), nullptr);
    EXPECT_TRUE(Director::getInstance().isPaused());
    EXPECT_TRUE(childrenAt(bar, InfoBar::kZCard).empty());  // no card before the talk closes
    tapField();
    EXPECT_EQ(bar->getChildByTag(InfoBar::kTalkTag), nullptr);
    EXPECT_FALSE(Director::getInstance().isPaused());
    EXPECT_EQ(childrenAt(bar, InfoBar::kZCard).size(), 1u);
}

TEST_F(InfoBarTest, OfferOpenWhenTheFirstTouchComesStaysPaused) {
    InfoBar* bar = battle(1);
    store().setIntegerForKey(kKeyTryId, 4);
    bar->Enter_stop4(nullptr);
    // Posts the first touch's notification directly, without a tap that the open offer's own
    // buttons might take. The touch normally resumes the battle, but must not do so while an offer
    // holds it.
    post(kNoteHideEvent);
    EXPECT_TRUE(Director::getInstance().isPaused());
    EXPECT_NE(bar->getChildByTag(InfoBar::kTrialPanelTag), nullptr);
}

TEST_F(InfoBarTest, SecondPauseTapWhileThePanelOpensDoesNothing) {
    InfoBar* bar = battle();
    tapPause();
    frames(3);  // within the 0.25 s fade
    tapPause();
    seconds(0.5f);
    // Counts by hand because getChildByTag() returns a single node and would hide a second panel
    // with the same tag.
    int panels = 0;
    for (Node* c : bar->getChildren()) panels += c->getTag() == InfoBar::kPausePanelTag;
    EXPECT_EQ(panels, 1);
    MenuItem* resume = button(bar->getChildByTag(InfoBar::kPausePanelTag), InfoBar::kResumeTag);
    ASSERT_NE(resume, nullptr);
    tap(centreOf(resume));
    EXPECT_FALSE(Director::getInstance().isPaused());
    EXPECT_EQ(bar->getChildByTag(InfoBar::kPausePanelTag), nullptr);
    // Waits once more after resuming: a second fade started by the extra tap would end in this
    // time and pause the battle again.
    seconds(0.5f);
    EXPECT_FALSE(Director::getInstance().isPaused());
}

TEST_F(InfoBarTest, DefeatOrOfferDuringThePanelFadeLeavesNoPausePanel) {
    // A defeat and an offer each pause the battle with a panel of their own. The pause panel still
    // fading in must give way to either, while the pause itself stays.
    for (bool defeat : {true, false}) {
        support::resetProcess(support::kScenes);
        InfoBar* bar = battle();
        tapPause();
        frames(3);
        if (defeat)
            post(kNoteFail);
        else
            bar->Enter_stop4(nullptr);
        seconds(0.5f);
        EXPECT_EQ(bar->getChildByTag(InfoBar::kPausePanelTag), nullptr) << (defeat ? "defeat" : "offer");
        EXPECT_TRUE(Director::getInstance().isPaused());
    }
}

TEST_F(InfoBarTest, IntroductionCardAtStartOnEveryLevelButTheFirstOfAScene) {
    struct Case {
        int level;
        size_t cards;
    };
    // Levels count from 0 and a scene has six, so 0, 6 and 12 open one: they start with a talk and
    // no card. Levels 1 and 11 start with a card and no talk.
    const Case cases[] = {{0, 0}, {1, 1}, {6, 0}, {11, 1}, {12, 0}};
    for (const Case& c : cases) {
        support::resetProcess(support::kScenes);
        InfoBar* bar = battle(c.level);
        EXPECT_EQ(childrenAt(bar, InfoBar::kZCard).size(), c.cards) << "level " << c.level;
        EXPECT_EQ(bar->getChildByTag(InfoBar::kTalkTag) != nullptr, c.level % 6 == 0) << "level " << c.level;
    }
}

TEST_F(InfoBarTest, GunSwitchStepPausesUntilAnArrowIsPressed) {
    store().setIntegerForKey(kKeyGameTeach, 5);
    store().setIntegerForKey(kKeyTeach, 4);
    build(1);
    // No frame has run since build(), so the step must pause the battle and put up its hand,
    // caption and shade during the build itself.
    InfoBar* bar = hud();
    EXPECT_TRUE(Director::getInstance().isPaused());
    for (int tag : {InfoBar::kTeachHandTag, InfoBar::kTeachCaptionTag, kTutorialShadeTag})
        EXPECT_NE(bar->getChildByTag(tag), nullptr) << tag;
    tap({592, 45});  // the right arrow
    // The press both moves the stored progress from 4 to 5, so the step does not come back, and
    // clears all three pictures.
    EXPECT_EQ(store().getIntegerForKey(kKeyTeach), 5);
    EXPECT_FALSE(Director::getInstance().isPaused());
    for (int tag : {InfoBar::kTeachHandTag, InfoBar::kTeachCaptionTag, kTutorialShadeTag})
        EXPECT_EQ(bar->getChildByTag(tag), nullptr) << tag;
}

TEST_F(InfoBarTest, FireballTutorialPicturesAreNotUnderTheRoundCard) {
    store().setIntegerForKey(kKeyGameTeach, 4);  // the next touch starts the fireball step
    store().setIntegerForKey(kKeyTeach, 5);
    store().setBoolForKey(formatKey(kKeyItemUnlock, 1), true);  // the fireball with its first-run charges
    store().setIntegerForKey(formatKey(kKeyItemCount, 1), 3);
    build(1);
    frames(1);
    InfoBar* bar = hud();
    tapField();                                              // the first touch: card 0 and the pointing hand
    ASSERT_EQ(childrenAt(bar, InfoBar::kZCard).size(), 1u);  // the first touch's card, in the start card's place
    auto& d = Director::getInstance();
    // Queued input counts y from the top while the layers count from the bottom, hence 640 - 57
    // for a slot at height 57. The event is handled in the next frame, so frames(1) must follow
    // before checking.
    d.queueEvent({engine::InputEvent::Type::TouchesBegan, {{0, {60, 640 - 57}}}});  // the fireball slot
    frames(1);
    EXPECT_TRUE(childrenAt(bar, InfoBar::kZCard).empty());  // "drag the marker" shows alone
    // The drag and the release at (480, 420) are queued together and handled in one frame. The
    // card must not return once the fireball has been let go.
    d.queueEvent({engine::InputEvent::Type::TouchesMoved, {{0, {480, 640 - 420}}}});
    d.queueEvent({engine::InputEvent::Type::TouchesEnded, {{0, {480, 640 - 420}}}});
    frames(1);
    EXPECT_TRUE(childrenAt(bar, InfoBar::kZCard).empty());
}

TEST_F(InfoBarTest, CentreNoticesTakeLanesAndNeverStandOverEachOther) {
    // The round card at the start, the timed reward's plate, a burst's gold banner and a dropped
    // gun's icon with its plate, all at once: more than the centre holds.
    store().setIntegerForKey(kKeyGameTeach, 5);
    store().setIntegerForKey(kKeyTeach, 5);
    build(2);  // the third level's second round always drops the blue gun
    frames(1);
    InfoBar* bar = hud();
    const std::vector<Node*> cards = childrenAt(bar, InfoBar::kZCard);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_FLOAT_EQ(cards.front()->getPositionY(), 320) << "the first notice stands on its own line";
    // Three notices are requested in the same instant, on top of the card already at the centre,
    // so some have to wait for a lane.
    bar->Enter_reward(nullptr);
    bar->ShowHit(20);
    // Rounds count from 0, so 1 is the second round, the one with the certain drop.
    iRound = 1;
    game->getGunFromNpc(nullptr);
    struct Band {
        std::string what;
        float low, high;
    };
    // Gives the bottom and top of a node. Width is ignored, since the notices share the centre and
    // only their heights can keep them apart.
    auto boxOf = [](Node* n) {
        const engine::Rect r = n->boundingBox();
        return std::make_pair(r.origin.y, r.origin.y + r.size.height);
    };
    int sawDrop = 0;
    // 360 frames are six seconds, enough for the waiting notices to get their turn. The check runs
    // on every frame, as an overlap may last only a moment.
    for (int f = 0; f < 360; ++f) {
        std::vector<Band> shown;
        for (Node* c : childrenAt(bar, InfoBar::kZCard))
            if (c->isVisible()) shown.push_back({"card", boxOf(c).first, boxOf(c).second});
        for (Node* c : childrenAt(bar, InfoBar::kZPlate))
            if (c->isVisible()) shown.push_back({"plate", boxOf(c).first, boxOf(c).second});
        // The banner's extent comes from its two offset constants around its position, not from a
        // bounding box as for the others.
        if (Node* banner = bar->getChildByTag(InfoBar::kBurstBannerTag); banner && banner->isVisible())
            shown.push_back(
                {"banner", banner->getPositionY() + InfoBar::kBannerFrom, banner->getPositionY() + InfoBar::kBannerTo});
        // The dropped gun's icon while it stands at the centre (it then flies to the gun's place),
        // and its plate.
        Band drop{"drop", 1e9f, -1e9f};
        // Icon and plate are merged into one band. It starts inverted, low above high, so the
        // first node sets both ends and a band still inverted afterwards means that nothing was
        // showing.
        for (Node* c : game->getChildren()) {
            if (c->getZOrder() != Game::kDroppedGunZ || !c->isVisible()) continue;
            // An Effect away from x 480 is the icon on its flight. It has left the centre and may
            // pass over other notices.
            if (dynamic_cast<Effect*>(c) && c->getPositionX() != 480) continue;
            drop.low = std::min(drop.low, boxOf(c).first);
            drop.high = std::max(drop.high, boxOf(c).second);
        }
        if (drop.low < drop.high) {
            shown.push_back(drop);
            ++sawDrop;
        }
        // Compares each pair once. Bands that merely touch are allowed, and the message names both
        // notices with their heights.
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                ASSERT_TRUE(shown[i].high <= shown[j].low || shown[j].high <= shown[i].low)
                    << "frame " << f << ": " << shown[i].what << " " << shown[i].low << ".." << shown[i].high
                    << " over " << shown[j].what << " " << shown[j].low << ".." << shown[j].high;
        frames(1);
    }
    EXPECT_GT(sawDrop, 0) << "the drop waited for a lane, then showed";
    // An empty queue shows that every notice had its turn and none was left waiting.
    EXPECT_EQ(bar->centreLanes().waiting(), 0u);
    EXPECT_EQ(iGunID, 10) << "the dropped gun still arrives";
    // With the centre clear, a plate stands on its own line again.
    bar->Enter_reward(nullptr);
    const std::vector<Node*> plates = childrenAt(bar, InfoBar::kZPlate);
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_FLOAT_EQ(plates.front()->getPositionY(), 320);
}

TEST_F(InfoBarTest, TheCardShownAgainByTheFirstTouchTakesThePlaceOfTheOneThere) {
    // Level 3 does not open a scene, so a card is already up before the first touch.
    battle(3);
    ASSERT_EQ(childrenAt(hud(), InfoBar::kZCard).size(), 1u);
    tapField();  // the battle's first touch asks for the card again
    EXPECT_EQ(childrenAt(hud(), InfoBar::kZCard).size(), 1u);
    // One visible card would not be enough on its own: the second could be queued behind the
    // first. No waiting notice proves that it took the first one's place.
    EXPECT_EQ(hud()->centreLanes().waiting(), 0u);
}
