// The end of a battle as a player meets it: what the win and fail screens take off the screen,
// the pause button once they show, and what a paid revive protects.
#include <set>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "app/Notifications.h"
#include "bridge/EncodeUtil.h"
#include "enemies/Person.h"
#include "enemies/UnitCodes.h"
#include "engine/base/Clock.h"
#include "engine/text/Label.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "support/ProcessReset.h"
#include "ui/Effect.h"
#include "ui/MessagePlate.h"

using engine::Director;
using engine::MenuItem;
using engine::Node;
using engine::NotificationCenter;
using engine::Vec2;

namespace {

Vec2 centreOf(Node* node) {
    const auto size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

MenuItem* button(Node* panel, int tag) {
    if (!panel) return nullptr;
    for (Node* c : panel->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(c))
            if (auto* item = dynamic_cast<MenuItem*>(menu->getChildByTag(tag))) return item;
    return nullptr;
}

constexpr time_t kDraw78 = 1767225600;  // the dodge draw of this second is 78: no dodge at 0

}  // namespace

class EndScreenTest : public BattleFixture {
protected:
    void TearDown() override {
        engine::Clock::unpin();
        BattleFixture::TearDown();
    }
    InfoBar* battle(int level = 3) {
        store().setIntegerForKey(kKeyGameTeach, 5);
        store().setIntegerForKey(kKeyTeach, 5);
        build(level);
        frames(1);
        return game->pInfoBar;
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    // Loses the battle and pays the revive on the fail screen.
    void loseAndRevive(InfoBar* bar) {
        HP_Player = 0;
        post(kNoteFail);
        store().setIntegerForKey(kKeyMyGold, 1000);
        MenuItem* revive = button(bar->getChildByTag(InfoBar::kEndPanelTag), InfoBar::kReviveTag);
        ASSERT_NE(revive, nullptr);
        tap(centreOf(revive));
        ASSERT_EQ(bar->getChildByTag(InfoBar::kEndPanelTag), nullptr);
    }
    // An enemy at the post, striking it every second; type 8 shows a strike effect at every blow.
    Person* attacker(float x = 480, int type = 1) {
        Person* p = Person::create();
        p->iKind = kKindEnemy;
        p->iNpcType = type;
        p->fAttack = 10;
        p->fMaxHP = p->fHP = 1000;
        p->fHeight = 64;
        p->pGame = game;
        p->setPosition(x, 130);
        game->addChild(p, 100);
        p->Attack();
        return p;
    }
};

TEST_F(EndScreenTest, NoticesAliveWhenAnEndScreenOpensGoAndNoneCoversIt) {
    for (bool win : {false, true}) {
        SCOPED_TRACE(win ? "win" : "fail");
        support::resetProcess(support::kScenes | support::kGlobals);
        InfoBar* bar = battle();
        loseAndRevive(bar);  // "Revived!" for 2 s and the red flash of the health coming back
        bar->ShowHit(10);    // the burst's words and its gold banner
        frames(30);
        ASSERT_EQ(childrenAt(bar, InfoBar::kZPlate).size(), 1u);
        ASSERT_NE(bar->getChildByTag(InfoBar::kBurstBannerTag), nullptr);
        ASSERT_TRUE(bar->pHitFlash->isVisible());
        if (win) {
            post(kNoteWin);
            frames(31);  // the win screen opens half a second after the win
        } else {
            HP_Player = 0;
            post(kNoteFail);
        }
        ASSERT_NE(bar->getChildByTag(InfoBar::kEndPanelTag), nullptr);
        EXPECT_TRUE(childrenAt(bar, InfoBar::kZPlate).empty());
        EXPECT_EQ(bar->getChildByTag(InfoBar::kBurstBannerTag), nullptr);
        EXPECT_EQ(bar->getChildByTag(InfoBar::kBurstBubbleTag), nullptr);
        EXPECT_FALSE(bar->pHitFlash->isVisible());
        // A plate the end screen itself shows (not gold enough for a revive) still stands.
        if (!win) {
            store().setIntegerForKey(kKeyMyGold, 0);
            tap(centreOf(button(bar->getChildByTag(InfoBar::kEndPanelTag), InfoBar::kReviveTag)));
            EXPECT_EQ(childrenAt(bar, InfoBar::kZPlate).size(), 1u);
        }
    }
}

// The pause panel and the trial gun's offer stop the battle: a plate, burst or flash alive as
// one opens would stand still over it (the revive's plate over the offer's BUY button) for as
// long as it stays. A plate the offer itself shows (not gold enough) still stands over it.
TEST_F(EndScreenTest, NoticesAliveWhenAPanelStopsTheBattleGoAndNoneCoversIt) {
    for (bool offer : {false, true}) {
        SCOPED_TRACE(offer ? "the trial gun's offer" : "the pause panel");
        support::resetProcess(support::kScenes | support::kGlobals);
        InfoBar* bar = battle();
        loseAndRevive(bar);
        bar->ShowHit(10);
        frames(30);
        ASSERT_EQ(childrenAt(bar, InfoBar::kZPlate).size(), 1u);
        ASSERT_NE(bar->getChildByTag(InfoBar::kBurstBannerTag), nullptr);
        ASSERT_TRUE(bar->pHitFlash->isVisible());
        if (offer) {
            store().setIntegerForKey("try_id", 7);
            store().setIntegerForKey("try_price", 3000);
            bar->Enter_stop4(nullptr);
            ASSERT_NE(bar->getChildByTag(InfoBar::kTrialPanelTag), nullptr);
        } else {
            tap({925, 605});  // the pause button in the top right corner
            frames(20);
            ASSERT_NE(bar->getChildByTag(InfoBar::kPausePanelTag), nullptr);
        }
        EXPECT_TRUE(childrenAt(bar, InfoBar::kZPlate).empty());
        EXPECT_EQ(bar->getChildByTag(InfoBar::kBurstBannerTag), nullptr);
        EXPECT_EQ(bar->getChildByTag(InfoBar::kBurstBubbleTag), nullptr);
        EXPECT_FALSE(bar->pHitFlash->isVisible());
        if (offer) {
            store().setIntegerForKey(kKeyMyGold, 0);
            tap(centreOf(button(bar->getChildByTag(InfoBar::kTrialPanelTag), InfoBar::kTrialBuyTag)));
            EXPECT_EQ(childrenAt(bar, InfoBar::kZPlate).size(), 1u);
        }
    }
}

TEST_F(EndScreenTest, PauseButtonDoesNothingOnceTheWinScreenShows) {
    InfoBar* bar = battle();
    post(kNoteWin);
    frames(31);
    ASSERT_NE(bar->getChildByTag(InfoBar::kEndPanelTag), nullptr);
    tap({925, 605});  // the pause button in the top right corner
    frames(20);
    EXPECT_EQ(bar->getChildByTag(InfoBar::kPausePanelTag), nullptr);
    EXPECT_FALSE(Director::getInstance().isPaused());
    post(kNotePause);  // the app back from the background
    frames(20);
    EXPECT_EQ(bar->getChildByTag(InfoBar::kPausePanelTag), nullptr);
}

TEST_F(EndScreenTest, PausePanelOpenedJustBeforeTheWinScreenGoesWithIt) {
    InfoBar* bar = battle();
    post(kNoteWin);
    frames(25);
    tap({925, 605});  // the panel fades in as the win screen opens
    ASSERT_NE(bar->getChildByTag(InfoBar::kPausePanelTag), nullptr);
    frames(20);
    EXPECT_NE(bar->getChildByTag(InfoBar::kEndPanelTag), nullptr);
    EXPECT_EQ(bar->getChildByTag(InfoBar::kPausePanelTag), nullptr);
    EXPECT_FALSE(Director::getInstance().isPaused());
}

TEST_F(EndScreenTest, RevivedPostTakesNoDamageForThreeSecondsAndItsAttackersStandStill) {
    engine::Clock::pin(kDraw78);
    InfoBar* bar = battle();
    Person* atWall = attacker(300, 8);
    seconds(2.1f);
    ASSERT_LT(HP_Player, 100) << "the attacker strikes the post";

    loseAndRevive(bar);
    EXPECT_FLOAT_EQ(HP_Player, 100);
    EXPECT_NEAR(game->fShieldTime, 3.0f, 0.02f);
    EXPECT_TRUE(atWall->bStunned);
    Person* newcomer = attacker(600, 8);  // reaches the wall while the protection holds
    EXPECT_FALSE(newcomer->bStunned);
    // The strikes of the two, by where their effects stand, over the next 2.9 s.
    int stunnedStrikes = 0, newcomerStrikes = 0;
    std::set<Effect*> seen;
    for (Effect* e : childrenOfType<Effect>(game)) seen.insert(e);  // struck before the revive
    auto countStrikes = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            for (Effect* e : childrenOfType<Effect>(game)) {
                if (!seen.insert(e).second) continue;
                stunnedStrikes += e->getPositionX() == 300;
                newcomerStrikes += e->getPositionX() == 600;
            }
        }
    };
    ASSERT_NE(game->getChildByTag(Game::kShieldTag), nullptr);
    auto* count = dynamic_cast<engine::LabelAtlas*>(game->getChildByTag(Game::kShieldCountTag));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "3");
    countStrikes(90);
    EXPECT_EQ(count->getString(), "2");
    countStrikes(84);  // 2.9 s after the revive
    EXPECT_EQ(stunnedStrikes, 0);
    EXPECT_GT(newcomerStrikes, 0) << "an enemy that is not stunned strikes, for no damage";
    EXPECT_EQ(count->getString(), "1");
    EXPECT_FLOAT_EQ(HP_Player, 100);
    EXPECT_TRUE(atWall->bStunned);
    EXPECT_TRUE(bar->getChildByTag(InfoBar::kEndPanelTag) == nullptr);

    seconds(0.2f);
    EXPECT_FLOAT_EQ(game->fShieldTime, 0);
    EXPECT_EQ(game->getChildByTag(Game::kShieldTag), nullptr);
    EXPECT_EQ(game->getChildByTag(Game::kShieldCountTag), nullptr);
    EXPECT_FALSE(atWall->bStunned);
    seconds(2.1f);
    EXPECT_LT(HP_Player, 100) << "the protection is over";
}

TEST_F(EndScreenTest, TheProtectionStandsStillBehindThePausePanel) {
    InfoBar* bar = battle();
    loseAndRevive(bar);
    seconds(1);
    tap({925, 605});
    frames(20);  // the panel has faded in and paused the battle
    ASSERT_TRUE(Director::getInstance().isPaused());
    const float left = game->fShieldTime;
    EXPECT_GT(left, 1.5f);
    seconds(5);
    EXPECT_FLOAT_EQ(game->fShieldTime, left);
    EXPECT_NE(game->getChildByTag(Game::kShieldTag), nullptr);
}

TEST_F(EndScreenTest, TheFirstVictorysGiftIsSaidOnTheWinScreenInBothLanguages) {
    struct Case {
        const char* table;
        const char* line;
    };
    const Case cases[] = {{"localinfo/Utf8CodeInfo-en.txt", "First victory bonus: 10000"},
                          {"localinfo/Utf8CodeInfo.txt", "首胜奖励：10000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        support::resetProcess(support::kProcess);
        ASSERT_TRUE(EncodeUtil::LoadUTF8Code(c.table));
        InfoBar* bar = battle(1);
        store().setIntegerForKey(kKeyTeach, 0);  // no battle won yet
        post(kNoteWin);
        frames(31);
        Node* panel = bar->getChildByTag(InfoBar::kEndPanelTag);
        ASSERT_NE(panel, nullptr);
        auto* line = dynamic_cast<engine::Label*>(panel->getChildByTag(InfoBar::kFirstWinBonusTag));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getString(), c.line);
        EXPECT_EQ(store().getIntegerForKey(kKeyMyGold), 10000 + 120);

        // The next win pays no gift and says none.
        support::resetProcess(support::kScenes | support::kGlobals);
        bar = battle(1);
        store().setIntegerForKey(kKeyTeach, 1);
        post(kNoteWin);
        frames(31);
        ASSERT_NE(bar->getChildByTag(InfoBar::kEndPanelTag), nullptr);
        EXPECT_EQ(bar->getChildByTag(InfoBar::kEndPanelTag)->getChildByTag(InfoBar::kFirstWinBonusTag), nullptr);
    }
    EncodeUtil::clearTable();
}

TEST_F(EndScreenTest, APlateWaitingOverTheFailScreenShowsOnceTheOneBeforeItHasGone) {
    InfoBar* bar = battle(3);  // the round card holds the middle lane
    HP_Player = 0;
    post(kNoteFail);
    store().setIntegerForKey(kKeyMyGold, 0);
    for (int i = 0; i < 3; ++i) {  // three "Not enough gold!" plates: two lanes are free
        tap(centreOf(button(bar->getChildByTag(InfoBar::kEndPanelTag), InfoBar::kReviveTag)));
        frames(10);
    }
    ASSERT_TRUE(Director::getInstance().isPaused());
    EXPECT_EQ(bar->centreLanes().waiting(), 1u);
    int visible = 0;
    for (Node* plate : childrenAt(bar, InfoBar::kZPlate)) visible += plate->isVisible();
    EXPECT_EQ(visible, 2);
    frames(30);  // the first plate's second is over, not yet the second one's
    EXPECT_EQ(bar->centreLanes().waiting(), 0u);
    visible = 0;
    for (Node* plate : childrenAt(bar, InfoBar::kZPlate)) visible += plate->isVisible();
    EXPECT_EQ(visible, 2);
    seconds(1.2f);
    EXPECT_TRUE(childrenAt(bar, InfoBar::kZPlate).empty()) << "each shows its second, then goes";
}
