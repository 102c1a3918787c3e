// A keyboard's keys on every screen, as the director delivers them: Esc pauses and resumes a
// battle, closes what is open, does what BACK does (not while a tutorial step has taken BACK
// away), and on the main menu asks before leaving, or, where the game cannot exit (a page), goes
// through to the platform. 1 2 3 use the skills, Q E and the wheel switch guns, P pauses. And
// the buttons whose work lives in the phone's Java part say so where that part is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "BridgeCalls.h"
#include "app/Notifications.h"
#include "bridge/DialogBridge.h"
#include "bridge/EncodeUtil.h"
#include "engine/base/Language.h"
#include "engine/platform/NativeDialog.h"
#include "engine/platform/PlatformCapabilities.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "menus/MainMenuScene.h"
#include "menus/SelectLevelScene.h"
#include "menus/TypeScene.h"
#include "shops/ShopScene1.h"
#include "shops/ShopScene2.h"

using engine::Director;
using engine::InputEvent;
using engine::Node;
using engine::PlatformCapabilities;
using engine::Vec2;

namespace {

// Fixture for the keyboard tests. It replaces the places where a key could leave the game, the
// native dialog and the unhandled Esc, with recorders, so a test can tell which of them an Esc
// reached. The engine state it changes is process-wide, so SetUp and TearDown mirror each other.
class KeyboardTest : public BattleFixture {
protected:
    // The base fixture goes first because the settings written below belong to its store. The
    // language override comes before the text table is loaded, since the table's path is chosen
    // for the current language.
    void SetUp() override {
        BattleFixture::SetUp();
        engine::Language::setOverride("en");
        EncodeUtil::clearTable();
        EncodeUtil::LoadUTF8Code(DialogBridge::getImageNameEN("localinfo/Utf8CodeInfo.txt").c_str());
        // Closes a question an earlier test may have left open, before the new presenter starts to
        // record.
        engine::NativeDialog::answer(false);
        engine::NativeDialog::setPresenter(
            [this](const std::string& title, const std::string&) { dialogs.push_back(title); });
        // Counts the escapes no screen has taken. A test that expects the game to keep the key
        // checks for 0.
        Director::getInstance().setUnhandledEscapeHandler([this] { ++leftThroughThePlatform; });
        PlatformCapabilities::setCanExit(true);
        PlatformCapabilities::setHasJavaSide(false);
        // The shop tutorial steps tested below are 0 to 4, so 5 lies behind all of them and BACK
        // works.
        store().setIntegerForKey(kKeyTeach, 5);  // past every tutorial unless a test says otherwise
        store().setIntegerForKey(kKeyGameTeach, 5);
        store().setBoolForKey("gun_unlock_1", true);
        store().setBoolForKey(kKeyMoreGameOpen, true);
    }
    // The presenter and the escape handler hold this fixture's pointer, so both must go before the
    // fixture is destroyed. The capabilities and the language return to values that the other
    // suites can start from.
    void TearDown() override {
        engine::NativeDialog::answer(false);
        engine::NativeDialog::setPresenter(nullptr);
        Director::getInstance().setUnhandledEscapeHandler(nullptr);
        PlatformCapabilities::setCanExit(true);
        PlatformCapabilities::setHasJavaSide(false);
        engine::Language::setOverride("");
        BattleFixture::TearDown();
    }
    // One key as the window or the page sends it, then a frame.
    void escape() { send({InputEvent::Type::KeyEscape, {}}); }
    void key(char k) { send({InputEvent::Type::KeyPress, {}, k}); }
    // A negative count turns the wheel towards the player and a positive one away from them.
    void wheel(int notches) { send({InputEvent::Type::Wheel, {}, 0, notches}); }
    // The event only waits in the director's queue; the frame that follows delivers it. A test may
    // therefore check the result as soon as this returns.
    void send(const InputEvent& e) {
        Director::getInstance().queueEvent(e);
        frames(1);
    }
    // Rounds to whole frames at 60 a second: 0.3 s gives 18 frames and 2 s gives 120. The half
    // keeps a product that lands just under a whole number from losing a frame.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    // The running screen's class, by the layers the tests know.
    std::string screen() const {
        // The first class that matches names the screen. The strings are compared literally in the
        // tests, and TutorialStep::shop uses two of them, so a changed name has to change there
        // too.
        if (running<MainMenuScene>()) return "main menu";
        if (running<TypeScene>()) return "difficulty";
        if (running<SelectLevelScene>()) return "level select";
        if (running<ShopScene2>()) return "gun shop";
        if (running<ShopScene1>()) return "item shop";
        if (running<Game>()) return "battle";
        return "something else";
    }
    // A fresh run of screen T.
    template <typename T>
    T* show() {
        // The reset drops the screen of the previous case but leaves the settings store alone, so
        // a test writes its settings first and then calls this.
        Director::getInstance().reset();
        return openScene<T>(T::scene());
    }
    // A battle past its first touch, so taps and keys act at once.
    InfoBar* battle() {
        // A new battle starts with bIntroPending set, and the first touch would be spent on
        // closing the talk. Clearing the flag by hand lets the next key or tap reach the battle
        // itself. The frame before it lets the battle start running.
        build(1);
        frames(1);
        game->bIntroPending = false;
        return game->pInfoBar;
    }
    // Titles of the native dialogs asked for, in order; the message text is dropped.
    std::vector<std::string> dialogs;
    int leftThroughThePlatform = 0;
};

}  // namespace

// ---- the battle -------------------------------------------------------------------------------

TEST_F(KeyboardTest, EscapeInABattlePausesAndResumesAndNeverLeavesTheGame) {
    InfoBar* bar = battle();
    // Recording starts after the battle has been built, so the first line in it comes from the
    // pause and not from the opening of the screen.
    BridgeCalls calls;
    escape();
    ASSERT_NE(bar->getChildByTag(InfoBar::kPausePanelTag), nullptr) << "the pause panel opens";
    escape();  // the panel is still fading in: it opens as asked
    // 18 frames are enough for the panel to finish its fade and pause the director. The second Esc
    // came during the fade and must neither close the panel nor cancel the pause.
    seconds(0.3f);
    EXPECT_TRUE(Director::getInstance().isPaused());
    EXPECT_NE(bar->getChildByTag(InfoBar::kPausePanelTag), nullptr);
    // This Esc is delivered although the director is paused; if input stopped with the pause, the
    // keyboard could not resume the battle.
    escape();
    EXPECT_FALSE(Director::getInstance().isPaused()) << "Esc on the pause panel resumes";
    EXPECT_EQ(bar->getChildByTag(InfoBar::kPausePanelTag), nullptr);
    EXPECT_FALSE(Director::getInstance().hasEnded());
    EXPECT_EQ(screen(), "battle");
    EXPECT_EQ(leftThroughThePlatform, 0) << "the battle takes every escape";
    // The same as the pause button: its advertisement is asked for.
    EXPECT_EQ(calls.lines.front(), "com/MorvaneIn GetInstance ShowFullAds (Ljava/lang/String;)V gamepause");

    // P does the same.
    key('p');
    seconds(0.3f);
    EXPECT_TRUE(Director::getInstance().isPaused());
    key('p');
    EXPECT_FALSE(Director::getInstance().isPaused());
    EXPECT_EQ(bar->getChildByTag(InfoBar::kPausePanelTag), nullptr);
}

TEST_F(KeyboardTest, TheAndroidBackKeyInABattleStillClosesTheApplication) {
    battle();
    // KeyBack is a separate event type from KeyEscape. The phone's key ends the director at once,
    // without a pause panel or a question.
    send({InputEvent::Type::KeyBack, {}});
    EXPECT_TRUE(Director::getInstance().hasEnded());
}

TEST_F(KeyboardTest, EscapeDeclinesTheDroppedGunsOfferAndLeavesAnEndScreenAlone) {
    InfoBar* bar = battle();
    // The offer concerns gun 4 at a price of 1000; both are stored before the panel is opened.
    store().setIntegerForKey(kKeyTryId, 4);
    store().setIntegerForKey(kKeyTryPrice, 1000);
    int declined = 0;
    // The observer is registered under this fixture and its lambda refers to a local counter, so
    // it is removed again before the test goes on to the fail screen.
    engine::NotificationCenter::getInstance().addObserver(
        this, [&](engine::Ref*) { ++declined; }, kNoteTryBuyFail);
    bar->Enter_stop4(nullptr);
    escape();
    EXPECT_EQ(bar->getChildByTag(InfoBar::kTrialPanelTag), nullptr);
    // Exactly one notification: Esc declines the offer the way a refusal does, and does not just
    // take the panel off the screen.
    EXPECT_EQ(declined, 1);
    EXPECT_FALSE(Director::getInstance().isPaused());
    engine::NotificationCenter::getInstance().removeAllObservers(this);

    bar->ShowFail();
    seconds(0.1f);
    // The fail screen has itself paused the director. Esc must not take that for the player's
    // pause, which it would resume, nor open a second panel on top.
    ASSERT_TRUE(Director::getInstance().isPaused());
    escape();
    EXPECT_EQ(bar->getChildByTag(InfoBar::kPausePanelTag), nullptr) << "no pause panel over the fail screen";
    EXPECT_NE(bar->getChildByTag(InfoBar::kEndPanelTag), nullptr);
    EXPECT_EQ(leftThroughThePlatform, 0);
}

// A skill key with the setting that holds its stock.
struct SkillKey {
    char key;
    const char* countKey;  // the charges the skill spends
};

TEST_F(KeyboardTest, SkillKeysUseTheSkillOfTheirButton) {
    // 1 is the fireball (item 1), 2 the screen bomb (item 2), 3 the ice shot (item 3).
    for (const SkillKey& s : {SkillKey{'2', "item_count_2"}, SkillKey{'3', "item_count_3"}}) {
        SCOPED_TRACE(s.key);
        // Each key gets a battle of its own, so the cooldown of the first skill cannot hide a
        // fault in the second.
        Director::getInstance().reset();
        store().setIntegerForKey(s.countKey, 2);
        battle();
        // The numbers in the flags are not the numbers on the keys: the fireball on key 1, for
        // instance, is made ready through bBomb2Ready in the next test.
        game->bBomb1Ready = game->bBomb3Ready = true;
        key(s.key);
        EXPECT_EQ(store().getIntegerForKey(s.countKey), 1);
        // One charge of the two is still left here, so it is the cooldown that refuses the second
        // press and not an empty stock.
        key(s.key);  // cooling down: nothing
        EXPECT_EQ(store().getIntegerForKey(s.countKey), 1);
    }
}

TEST_F(KeyboardTest, TheFireballFromItsKeyGoesWhereTheMouseGoesDown) {
    store().setIntegerForKey("item_count_1", 2);
    store().setFloatForKey("item_level_1_1", 20);  // two fireballs a use
    battle();
    game->bBomb2Ready = true;
    key('1');
    // The key only starts the aiming, yet the charge is already spent: the count goes from 2 to 1
    // before any click says where the fireball falls.
    ASSERT_TRUE(game->bAimFireball);
    EXPECT_EQ(store().getIntegerForKey("item_count_1"), 1);
    ASSERT_NE(game->pMagicMarker, nullptr);
    tap({600, 400});
    EXPECT_FALSE(game->bAimFireball) << "the click drops it";
    ASSERT_NE(game->pMagicMarker, nullptr);
    // The marker moves to the clicked point itself, so the tap's coordinates and the marker's
    // position are compared without a conversion.
    EXPECT_EQ(game->pMagicMarker->getPosition(), Vec2(600, 400));
    EXPECT_EQ(game->iFireballs, 1);
    EXPECT_FALSE(game->bFiring) << "the click was the fireball's, not a shot";
}

TEST_F(KeyboardTest, SkillKeysWaitForTheFirstTouchAndThePause) {
    store().setIntegerForKey("item_count_2", 2);
    // Builds the battle without the helper battle(), which would clear the very flag this test
    // needs.
    build(1);
    frames(1);
    ASSERT_TRUE(game->bIntroPending);
    // With a charge in stock and the skill ready, the pending talk is the only thing left that can
    // hold the key back.
    game->bBomb1Ready = true;
    key('2');
    EXPECT_EQ(store().getIntegerForKey("item_count_2"), 2) << "the first touch closes the talk first";
    game->bIntroPending = false;
    escape();
    // Waits until the pause has really taken hold; the panel fades in before the director stops.
    seconds(0.3f);
    key('2');
    EXPECT_EQ(store().getIntegerForKey("item_count_2"), 2) << "nothing while paused";
}

TEST_F(KeyboardTest, QEAndTheWheelStepThroughTheCarriedGuns) {
    // Guns 3 and 4 are unlocked and put into the carried slots, so there is another gun to step
    // to.
    store().setBoolForKey("gun_unlock_3", true);
    store().setBoolForKey("gun_unlock_4", true);
    store().setIntegerForKey("select_gun_0", 3);
    store().setIntegerForKey("select_gun_1", 4);
    battle();
    // The slots are remembered and compared with each other, so the test does not depend on which
    // slot a battle starts with.
    const int first = game->iGunSlot;
    key('e');
    const int second = game->iGunSlot;
    EXPECT_NE(second, first);
    key('q');
    EXPECT_EQ(game->iGunSlot, first);
    wheel(-1);  // towards the player: the next gun, as E
    EXPECT_EQ(game->iGunSlot, second);
    // Two notches in one event end where a single press of Q ended above.
    wheel(2);  // away: the previous, as Q
    EXPECT_EQ(game->iGunSlot, first);
}

// ---- the main menu ----------------------------------------------------------------------------

TEST_F(KeyboardTest, EscapeOnTheMainMenuClosesItsPanelThenAsksBeforeLeaving) {
    MainMenuScene* menu = show<MainMenuScene>();
    auto* buttons = dynamic_cast<engine::Menu*>(menu->getChildByTag(MainMenuScene::kMenuTag));
    // Both panels are opened and closed on the same menu, one after the other, so the second round
    // also shows that the first left the menu usable.
    for (int panel : {MainMenuScene::kHelpPanelTag, MainMenuScene::kAboutPanelTag}) {
        SCOPED_TRACE(panel);
        // Calls the menu's handler with the button itself, which skips the hit test of a tap; only
        // the key's work is under test here.
        menu->callBackFromMenu(buttons->getChildByTag(
            panel == MainMenuScene::kHelpPanelTag ? MainMenuScene::kHelpTag : MainMenuScene::kAboutTag));
        ASSERT_NE(menu->getChildByTag(panel), nullptr);
        escape();
        EXPECT_EQ(menu->getChildByTag(panel), nullptr);
        EXPECT_TRUE(buttons->isEnabled()) << "the menu answers again";
        EXPECT_TRUE(dialogs.empty());
    }
    escape();
    // The title is looked up through the text table by its key, so the check follows the wording
    // of the table. One entry means that the two earlier escapes asked nothing.
    EXPECT_EQ(dialogs, (std::vector<std::string>{EncodeUtil::strToUTF8("Back")}));
    EXPECT_EQ(DialogID, 1);
    // The open question takes this Esc as a no. It neither confirms, which would end the director,
    // nor reaches the platform.
    escape();  // a second Esc cancels the question
    EXPECT_FALSE(engine::NativeDialog::isOpen());
    EXPECT_FALSE(Director::getInstance().hasEnded());
    EXPECT_EQ(leftThroughThePlatform, 0);
}

TEST_F(KeyboardTest, WhereTheGameCannotExitTheMenuHidesExitAndLetsEscapeThrough) {
    PlatformCapabilities::setCanExit(false);
    MainMenuScene* menu = show<MainMenuScene>();
    auto* buttons = dynamic_cast<engine::Menu*>(menu->getChildByTag(MainMenuScene::kMenuTag));
    Node* exit = buttons->getChildByTag(MainMenuScene::kExitTag);
    EXPECT_FALSE(exit->isVisible());
    // The hit test has to pass over the hidden item; hiding the picture alone would leave a button
    // that answers at its old place.
    EXPECT_EQ(buttons->itemAt({49, 589}), nullptr) << "nothing to press where exit stood";
    escape();
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(leftThroughThePlatform, 1) << "the page leaves itself";
    // An open panel still closes first.
    menu->callBackFromMenu(buttons->getChildByTag(MainMenuScene::kHelpTag));
    escape();
    EXPECT_EQ(menu->getChildByTag(MainMenuScene::kHelpPanelTag), nullptr);
    // Still 1 from the Esc before: the one that closed the panel was used up by the menu.
    EXPECT_EQ(leftThroughThePlatform, 1);

    // A new menu is opened after the switch, and its exit button is visible again.
    PlatformCapabilities::setCanExit(true);
    menu = show<MainMenuScene>();
    buttons = dynamic_cast<engine::Menu*>(menu->getChildByTag(MainMenuScene::kMenuTag));
    EXPECT_TRUE(buttons->getChildByTag(MainMenuScene::kExitTag)->isVisible());
}

TEST_F(KeyboardTest, MoreGamesAndRateSayTheyAreNotHereWithoutTheJavaPart) {
    for (bool javaSide : {false, true}) {
        SCOPED_TRACE(javaSide ? "with the Java part" : "without it");
        PlatformCapabilities::setHasJavaSide(javaSide);
        for (int tag : {MainMenuScene::kMoreGameTag, MainMenuScene::kRateTag}) {
            SCOPED_TRACE(tag);
            MainMenuScene* menu = show<MainMenuScene>();
            auto* buttons = dynamic_cast<engine::Menu*>(menu->getChildByTag(MainMenuScene::kMenuTag));
            // Created after the menu has opened, so the single line expected below is the button's
            // own call.
            BridgeCalls calls;
            menu->callBackFromMenu(buttons->getChildByTag(tag));
            // The bridge is called either way: the phone shows what the placement names.
            ASSERT_EQ(calls.lines.size(), 1u);
            EXPECT_EQ(calls.lines[0], std::string("com/MorvaneIn GetInstance ShowFullAds (Ljava/lang/String;)V ") +
                                          (tag == MainMenuScene::kRateTag ? "gamescore" : "gamemore"));
            EXPECT_EQ(plateText(menu, MainMenuScene::kNotHereZ), javaSide ? "" : "Not available here");
            // A second press shows one plate, not two.
            menu->callBackFromMenu(buttons->getChildByTag(tag));
            int plates = 0;
            // Counts the children by tag, since looking one up by tag would not reveal a second
            // plate beside it.
            for (Node* c : menu->getChildren()) plates += c->getTag() == MainMenuScene::kNotHereTag;
            EXPECT_EQ(plates, javaSide ? 0 : 1);
            if (javaSide) continue;
            escape();  // Esc takes the plate away first, asking nothing
            EXPECT_EQ(menu->getChildByTag(MainMenuScene::kNotHereTag), nullptr);
            // The menu would ask before leaving if the same Esc reached it, so an empty list shows
            // that the plate used the key up.
            EXPECT_TRUE(dialogs.empty());
            menu->callBackFromMenu(buttons->getChildByTag(tag));
            // 120 frames without any input, by the end of which the plate has removed itself.
            seconds(2);
            EXPECT_EQ(menu->getChildByTag(MainMenuScene::kNotHereTag), nullptr) << "the plate goes by itself";
        }
    }
}

// ---- screens with a BACK button ---------------------------------------------------------------

TEST_F(KeyboardTest, EscapeDoesWhatBackDoes) {
    // Each case opens its screen afresh and not through the previous one, so where Esc leads is
    // fixed by the screen and not by how the player got there. Both shops lead to the level
    // select.
    show<TypeScene>();
    escape();
    EXPECT_EQ(screen(), "main menu");

    show<SelectLevelScene>();
    escape();
    EXPECT_EQ(screen(), "difficulty");

    show<ShopScene2>();
    escape();
    EXPECT_EQ(screen(), "level select");

    show<ShopScene1>();
    escape();
    EXPECT_EQ(screen(), "level select");
    EXPECT_EQ(leftThroughThePlatform, 0);
}

TEST_F(KeyboardTest, TwoEscapesInOneFrameStepBackOneScreen) {
    show<SelectLevelScene>();
    // Both events are queued before a frame runs. If the second one counted as well, it would
    // reach the difficulty select and go on to the main menu. The second frame gives a late
    // delivery the chance to show itself.
    Director::getInstance().queueEvent({InputEvent::Type::KeyEscape, {}});
    Director::getInstance().queueEvent({InputEvent::Type::KeyEscape, {}});
    frames(2);
    EXPECT_EQ(screen(), "difficulty");
}

TEST_F(KeyboardTest, EscapeClosesTheItemShopsLockPanelFirst) {
    ShopScene1* shop = show<ShopScene1>();
    shop->showMsgMagic(3);
    ASSERT_NE(shop->getChildByTag(ShopScene1::kLockPanelTag), nullptr);
    escape();
    EXPECT_EQ(shop->getChildByTag(ShopScene1::kLockPanelTag), nullptr);
    EXPECT_EQ(screen(), "item shop");
    // The lock panel disables the item menus while it is open. Closing it by key has to enable
    // them again, or the shop would stay on screen without answering.
    auto* item = dynamic_cast<engine::Menu*>(shop->getChildByTag(ShopScene1::kItemMenuTag + 1));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled()) << "the items answer again";
}

// A shop, named as screen() names it, and the value of kKeyTeach at which its tutorial step runs.
struct TutorialStep {
    const char* shop;
    int teach;
};

TEST_F(KeyboardTest, NoEscapeFromATutorialStepWithoutAWayBack) {
    // Every step of the shops' tutorial disables BACK: Esc leaves the player where the step is.
    for (const TutorialStep& t : {TutorialStep{"gun shop", 0}, TutorialStep{"gun shop", 1}, TutorialStep{"gun shop", 2},
                                  TutorialStep{"item shop", 3}, TutorialStep{"item shop", 4}}) {
        SCOPED_TRACE(std::string(t.shop) + " " + std::to_string(t.teach));
        // Both settings are in place before the shop opens, because show() starts the screen at
        // once.
        store().setIntegerForKey(kKeyTeach, t.teach);
        store().setIntegerForKey(kKeyMyGold, 20000);  // enough for the step to show
        if (std::string(t.shop) == "gun shop")
            show<ShopScene2>();
        else
            show<ShopScene1>();
        escape();
        // One more frame, so that a change of screen put off to the next frame would also be
        // caught.
        frames(1);
        EXPECT_EQ(screen(), t.shop);
        // Esc may not advance or skip the step either; the stored number has to be what it was.
        EXPECT_EQ(store().getIntegerForKey(kKeyTeach), t.teach);
        EXPECT_EQ(leftThroughThePlatform, 0) << "nor through the page";
    }
}

// ---- the level select's arrows ----------------------------------------------------------------

TEST_F(KeyboardTest, AnArrowWithNoSceneBeyondItLooksDisabledAndStillAnswers) {
    SelectLevelScene* select = show<SelectLevelScene>();
    Node* arrows = select->getChildByTag(SelectLevelScene::kArrowMenuTag);
    Node* left = arrows->getChildByTag(SelectLevelScene::kLeftTag);
    Node* right = arrows->getChildByTag(SelectLevelScene::kRightTag);
    // A dimmed arrow needs both the lower opacity and the tint; live() below asks for both at full
    // value. An arrow with only one of them changed fails either check.
    auto dimmed = [](Node* arrow) {
        return arrow->getOpacity() == SelectLevelScene::kDimmedArrowOpacity &&
               arrow->getColor() == SelectLevelScene::kDimmedArrow;
    };
    auto live = [](Node* arrow) { return arrow->getOpacity() == 255 && arrow->getColor() == engine::Color3B{}; };
    EXPECT_TRUE(dimmed(left)) << "the first scene has nothing to its left";
    EXPECT_TRUE(live(right));
    select->callBackWithMove(left);  // still answers: the scene is stored, as it always was
    EXPECT_EQ(store().getIntegerForKey(kKeySelectScene), 0);
    // The select starts at scene 0 and each press moves one scene on. With four scenes, presses 1
    // and 2 would leave the right arrow live and press 3, the last scene, would dim it.
    for (int s = 1; s < SelectLevelScene::kScenes; ++s) {
        select->callBackWithMove(right);
        EXPECT_TRUE(live(left)) << s;
        EXPECT_EQ(dimmed(right), s == SelectLevelScene::kScenes - 1) << s;
    }
    // One step back from the last scene lands on a middle one, where both arrows are live. This
    // needs at least three scenes.
    select->callBackWithMove(left);
    EXPECT_TRUE(live(left));
    EXPECT_TRUE(live(right));
}
