// The main menu on the headless game: its seven buttons, the more-games switch, the music switch
// and where it is kept, the help and about panels that hold the menu still, the leave-the-game
// dialog answered through the engine's substitute dialog, and what leaving the menu undoes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BridgeCalls.h"
#include "GameFixture.h"
#include "app/Notifications.h"
#include "bridge/DialogBridge.h"
#include "bridge/EncodeUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Language.h"
#include "engine/platform/NativeDialog.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "menus/LoadGame.h"
#include "menus/MainMenuScene.h"
#include "menus/TypeScene.h"

namespace {

using engine::Vec2;
using Call = engine::RecordingAudioBackend::Call;

// Fixture for the main menu. It records sounds and dialogs in place of playing and showing them,
// and gives the tests short ways to open the menu, find a button and compare its pictures.
class MainMenuTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A null backend makes the audio engine fall back to a new recording one, so volumes and
        // calls from an earlier test are gone. sounds() and forgetSounds() rely on that type:
        // their reference casts throw on any other backend.
        engine::AudioEngine::getInstance().setBackend(nullptr);  // a fresh recording backend
        useLanguage("en");
        engine::NativeDialog::answer(false);  // nothing left open by an earlier test
        // Keeps title and message in one string with a bar between them, the form in which
        // ExitCase::shown is written.
        engine::NativeDialog::setPresenter(
            [this](const std::string& title, const std::string& message) { dialogs.push_back(title + "|" + message); });
        // A returning player with both switches on, as the first launch leaves them.
        store().setBoolForKey(kKeyMusicOpen, true);
        store().setBoolForKey(kKeyMoreGameOpen, true);
    }
    void TearDown() override {
        // Closes what a test left open, then drops the presenter, which holds a pointer to this
        // fixture.
        engine::NativeDialog::answer(false);
        engine::NativeDialog::setPresenter(nullptr);
        engine::Language::setOverride("");
        GameFixture::TearDown();
    }
    // The device language with its own text table.
    static void useLanguage(const char* code) {
        engine::Language::setOverride(code);
        // The old table is emptied first, so a text missing in the new language cannot be answered
        // from the previous one.
        EncodeUtil::clearTable();
        EncodeUtil::LoadUTF8Code(DialogBridge::getImageNameEN("localinfo/Utf8CodeInfo.txt").c_str());
    }
    // The menu as the title leaves it: running, one frame in.
    MainMenuScene* open() {
        engine::Director::getInstance().runWithScene(MainMenuScene::scene());
        frames(1);
        return running<MainMenuScene>();
    }
    static engine::Menu* menuOf(engine::Node* layer) {
        return dynamic_cast<engine::Menu*>(layer->getChildByTag(MainMenuScene::kMenuTag));
    }
    // Null if the tag is missing or belongs to another kind of item. The menu itself is not
    // checked here, so the layer has to be a main menu.
    static engine::MenuItemSprite* button(engine::Node* layer, int tag) {
        return dynamic_cast<engine::MenuItemSprite*>(menuOf(layer)->getChildByTag(tag));
    }
    // True when `image` is a sprite showing the sheet frame `frame`.
    // True when `image` is a sprite of the image file `file`.
    static bool showsFile(engine::Node* image, const std::string& file) {
        auto* sprite = dynamic_cast<engine::Sprite*>(image);
        if (!sprite || !sprite->getTexture()) return false;
        const std::string& path = sprite->getTexture()->getPath();
        // Compares the end of the path and wants a slash or nothing before it: "a/rate.png" is
        // rate.png, "a/crate.png" is not. The length test comes first because the subtraction
        // would wrap round on a path shorter than the name.
        return path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0 &&
               (path.size() == file.size() || path[path.size() - file.size() - 1] == '/');
    }
    static std::vector<Call> sounds() {
        return dynamic_cast<engine::RecordingAudioBackend&>(engine::AudioEngine::getInstance().backend()).calls();
    }
    static void forgetSounds() {
        dynamic_cast<engine::RecordingAudioBackend&>(engine::AudioEngine::getInstance().backend()).clear();
    }
    // Where a finger hits an item: the centre of its box.
    static Vec2 centreOf(engine::Node* item) {
        // The box is measured in the item's own space and then converted, so the result holds for
        // any anchor and for items inside a panel.
        const engine::Size s = item->getContentSize();
        return item->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    std::vector<std::string> dialogs;
};

// A button's tag, its centre and the sheet frames of its two states.
struct ButtonCase {
    int tag;
    Vec2 at;
    const char* normal;
    const char* selected;
};

TEST_F(MainMenuTest, TheSevenButtonsStandInOneMenuOverTheLocalisedBackground) {
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        useLanguage(lang);
        // The language is set before the menu is built, because the pictures and the background
        // are chosen while it is being built.
        engine::Director::getInstance().reset();
        MainMenuScene* menu = open();
        ASSERT_NE(menu, nullptr);
        engine::Menu* buttons = menuOf(menu);
        ASSERT_NE(buttons, nullptr);
        EXPECT_EQ(buttons->getZOrder(), 0);
        EXPECT_EQ(buttons->getPosition(), Vec2(0, 0));
        EXPECT_EQ(buttons->getAnchorPoint(), Vec2(0, 0));
        // Six of the seven are in the table below. Rate is checked on its own because its pictures
        // are separate files and not sheet frames.
        EXPECT_EQ(buttons->getChildrenCount(), 7u);

        const std::string background = std::string(lang) == "en" ? "mainBg-en.jpg" : "mainBg.jpg";
        int backgrounds = 0;
        for (engine::Node* child : menu->getChildren())
            if (showsFile(child, background)) {
                ++backgrounds;
                EXPECT_EQ(child->getPosition(), Vec2(480, 320));
                EXPECT_EQ(child->getZOrder(), 0);
            }
        // Counting catches both a missing background and one of the wrong language, since
        // "mainBg.jpg" does not match a path ending in "mainBg-en.jpg".
        EXPECT_EQ(backgrounds, 1);

        const ButtonCase cases[] = {{MainMenuScene::kStartTag, {850, 153}, "startGame.png", "startGame1.png"},
                                    {MainMenuScene::kMoreGameTag, {850, 59}, "moreGame.png", "moreGame1.png"},
                                    {MainMenuScene::kHelpTag, {49, 49}, "help.png", "help1.png"},
                                    {MainMenuScene::kMusicTag, {49, 138}, "musicopen.png", "musicopen1.png"},
                                    {MainMenuScene::kAboutTag, {138, 49}, "about.png", "about1.png"},
                                    {MainMenuScene::kExitTag, {49, 589}, "exit.png", "exit1.png"}};
        for (const ButtonCase& c : cases) {
            SCOPED_TRACE(c.normal);
            engine::MenuItemSprite* item = button(menu, c.tag);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->getPosition(), c.at);
            EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
            EXPECT_TRUE(shows(item->getNormalImage(), c.normal));
            EXPECT_TRUE(shows(item->getSelectedImage(), c.selected));
            // Also shows that no other button lies over this one's centre.
            EXPECT_EQ(buttons->itemAt(c.at), item);  // a finger on its centre gets it
        }
        engine::MenuItemSprite* rate = button(menu, MainMenuScene::kRateTag);
        ASSERT_NE(rate, nullptr);
        EXPECT_EQ(rate->getPosition(), Vec2(138, 138));
        EXPECT_TRUE(showsFile(rate->getNormalImage(), "rate.png"));
        EXPECT_TRUE(showsFile(rate->getSelectedImage(), "rate1.png"));
        EXPECT_EQ(buttons->itemAt({138, 138}), rate);
    }
}

TEST_F(MainMenuTest, WithMoreGamesSwitchedOffItsButtonCannotBeSeenNorPressedAndTheOthersStay) {
    for (const bool more : {true, false}) {
        SCOPED_TRACE(more ? "more games on" : "more games off");
        engine::Director::getInstance().reset();
        // Written before open(), since the new menu reads the switch into bMoreGame and shows or
        // hides the button by it.
        store().setBoolForKey(kKeyMoreGameOpen, more);
        MainMenuScene* menu = open();
        EXPECT_EQ(bMoreGame, more);
        engine::MenuItemSprite* moreGames = button(menu, MainMenuScene::kMoreGameTag);
        EXPECT_EQ(moreGames->isVisible(), more);
        // A hidden button is no longer hit at its old place, so the tap below falls on nothing
        // when the switch is off.
        EXPECT_EQ(menuOf(menu)->itemAt({850, 59}), more ? moreGames : nullptr);
        EXPECT_EQ(button(menu, MainMenuScene::kStartTag)->getPosition(), Vec2(850, 153));
        tap({850, 59});
        EXPECT_EQ(running<MainMenuScene>(), menu);  // more games never leaves the menu
    }
}

// One starting state of the music switch, with the frames shown before and after a press.
struct MusicCase {
    bool savedOn;
    const char* imageBefore;
    const char* imageAfter;
    const char* pressedAfter;
};

TEST_F(MainMenuTest, TheMusicButtonSwitchesBothVolumesItsImagesAndTheSetting) {
    const MusicCase cases[] = {{true, "musicopen.png", "musicclose.png", "musicclose1.png"},
                               {false, "musicclose.png", "musicopen.png", "musicopen1.png"}};
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(c.savedOn ? "saved on" : "saved off");
        engine::Director::getInstance().reset();
        store().setBoolForKey(kKeyMusicOpen, c.savedOn);
        // Forgets what came before the menu, so that the list compared below holds the opening
        // calls and nothing else.
        forgetSounds();
        MainMenuScene* menu = open();
        const float before = c.savedOn ? 1.0f : 0.0f;
        // The menu music restarts, then the switch sets both volumes.
        EXPECT_EQ(sounds(), (std::vector<Call>{{"stopMusic", ""},
                                               {"playMusic", "music/mu_menu.mp3", true},
                                               {"setMusicVolume", "", false, before},
                                               {"setEffectsVolume", "", false, before}}));
        // The global follows the saved setting as soon as the menu opens, before any press.
        EXPECT_EQ(bYinYue, c.savedOn);
        engine::MenuItemSprite* music = button(menu, MainMenuScene::kMusicTag);
        EXPECT_TRUE(shows(music->getNormalImage(), c.imageBefore));

        tap({49, 138});
        auto& audio = engine::AudioEngine::getInstance();
        const float after = c.savedOn ? 0.0f : 1.0f;
        EXPECT_EQ(audio.getBackgroundMusicVolume(), after);
        EXPECT_EQ(audio.getEffectsVolume(), after);
        EXPECT_EQ(bYinYue, !c.savedOn);
        // The default passed in is the old state, so if the key were missing the read would give
        // the old value and the check would fail.
        EXPECT_EQ(store().getBoolForKey(kKeyMusicOpen, c.savedOn), !c.savedOn);
        EXPECT_TRUE(shows(music->getNormalImage(), c.imageAfter));
        EXPECT_TRUE(shows(music->getSelectedImage(), c.pressedAfter));
        // The music itself keeps playing, only quieter or louder.
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());

        // A second press brings everything back, which shows that the button goes by the current
        // state and not by the one it opened with.
        tap({49, 138});
        EXPECT_EQ(audio.getBackgroundMusicVolume(), before);
        EXPECT_EQ(bYinYue, c.savedOn);
        EXPECT_TRUE(shows(music->getNormalImage(), c.imageBefore));
    }
}

TEST_F(MainMenuTest, MusicOffOutlivesTheDifficultySelectAndReadsBackAfterARestartOnlyOnceFlushed) {
    // This test needs a store backed by a real directory, since it is about what reaches the disk
    // and what does not.
    const std::string dir = engine::FileUtils::getInstance().makeTemporaryDataDirectory();
    ASSERT_TRUE(store().open(dir));
    store().setBoolForKey(kKeyMusicOpen, true);
    store().setBoolForKey(kKeyMoreGameOpen, true);
    // Puts "music on" on the disk as the known starting point for the first restart.
    ASSERT_TRUE(store().flush());

    open();
    tap({49, 138});
    tap({850, 153});
    ASSERT_NE(running<TypeScene>(), nullptr);
    // The director ignores touches for this many frames after a change of screen; without the wait
    // the next tap would be lost.
    frames(engine::Director::kSceneGuardFrames);  // a screen opened by a tap takes no finger at once
    // The BACK button of the difficulty select, which opens a new menu. That menu can know of the
    // switch only through the setting or the global.
    tap({106, 45});
    MainMenuScene* again = running<MainMenuScene>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(shows(button(again, MainMenuScene::kMusicTag)->getNormalImage(), "musicclose.png"));
    EXPECT_EQ(engine::AudioEngine::getInstance().getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(engine::AudioEngine::getInstance().getEffectsVolume(), 0.0f);

    // The menu never flushes: a restart now still finds the music on.
    store().resetForTests();
    // Opening the same directory again stands for a restart: changes held only in memory are gone,
    // and the last flushed value, music on, is read back.
    ASSERT_TRUE(store().open(dir));
    EXPECT_TRUE(store().getBoolForKey(kKeyMusicOpen));

    engine::Director::getInstance().reset();
    open();
    // Music is on again after the restart, so one press turns it off as it did before.
    tap({49, 138});
    ASSERT_TRUE(store().flush());  // the next flush of any screen
    store().resetForTests();
    ASSERT_TRUE(store().open(dir));
    EXPECT_FALSE(store().getBoolForKey(kKeyMusicOpen));
    engine::Director::getInstance().reset();
    MainMenuScene* restarted = open();
    EXPECT_FALSE(bYinYue);
    EXPECT_TRUE(shows(button(restarted, MainMenuScene::kMusicTag)->getNormalImage(), "musicclose.png"));
    EXPECT_EQ(engine::AudioEngine::getInstance().getBackgroundMusicVolume(), 0.0f);
}

// A panel, the button that opens it, and where its close button sits, measured inside the panel.
struct PanelCase {
    const char* name;
    Vec2 opener;
    int panelTag;
    Vec2 closeAt;
};

TEST_F(MainMenuTest, AnOpenPanelHoldsTheMenuUntilItsCloseButtonIsPressed) {
    const PanelCase cases[] = {{"help", {49, 49}, MainMenuScene::kHelpPanelTag, {659, 415}},
                               {"about", {138, 49}, MainMenuScene::kAboutPanelTag, {662, 419}}};
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::getInstance().reset();
        MainMenuScene* menu = open();
        tap(c.opener);
        engine::Node* panel = menu->getChildByTag(c.panelTag);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getPosition(), Vec2(480, 320));
        EXPECT_EQ(panel->getZOrder(), 1);
        // The help picture comes from the sprite sheets, the about picture from a file of its own
        // with an English version.
        if (c.panelTag == MainMenuScene::kHelpPanelTag)
            EXPECT_TRUE(shows(panel, "help_bg.png"));
        else
            EXPECT_TRUE(showsFile(panel, "about_bg-en.png"));
        EXPECT_FALSE(menuOf(menu)->isEnabled());

        ASSERT_EQ(panel->getChildrenCount(), 1u);
        auto* closeMenu = dynamic_cast<engine::Menu*>(panel->getChildren().front());
        ASSERT_NE(closeMenu, nullptr);
        auto* close = dynamic_cast<engine::MenuItemSprite*>(closeMenu->getChildByTag(MainMenuScene::kCloseTag));
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->getPosition(), c.closeAt);
        // The anchor is the top right corner, so the position above is that corner and not the
        // middle of the button. The tap that closes the panel therefore uses centreOf().
        EXPECT_EQ(close->getAnchorPoint(), Vec2(1, 1));
        EXPECT_TRUE(shows(close->getNormalImage(), "shop_exit.png"));
        EXPECT_TRUE(shows(close->getSelectedImage(), "shop_exit.png"));

        // Start and both panel buttons lie outside the panel, yet do nothing while it is open.
        tap({49, 49});
        tap({138, 49});
        tap({850, 153});
        ASSERT_EQ(running<MainMenuScene>(), menu);
        // Had one of the three taps got through, there would be a second panel here or another
        // screen running.
        EXPECT_EQ(menu->getChildrenCount(), 3u);  // background, menu, this one panel

        tap(centreOf(close));
        EXPECT_EQ(menu->getChildByTag(c.panelTag), nullptr);
        EXPECT_TRUE(menuOf(menu)->isEnabled());
        // The same tap that did nothing a moment ago now starts the game, so the menu really
        // answers again and does not merely report that it is enabled.
        tap({850, 153});
        EXPECT_NE(running<TypeScene>(), nullptr);
    }
}

// A language and the question it shows, as title and message joined by a bar.
struct ExitCase {
    const char* lang;
    const char* shown;
};

TEST_F(MainMenuTest, ExitAsksInTheDeviceLanguageAndOnlyAConfirmationEndsTheDirector) {
    const ExitCase cases[] = {
        {"en", "Exit Game|Are you sure you want to leave your post and exit?"},
        {"zh", "退出游戏|确定要离开哨所，退出游戏吗？"},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.lang);
        useLanguage(c.lang);
        engine::Director::getInstance().reset();
        // Set to another value first, so that the 1 expected below must come from this press.
        DialogID = 0;
        dialogs.clear();
        MainMenuScene* menu = open();
        tap({49, 589});
        EXPECT_EQ(DialogID, 1);
        EXPECT_EQ(dialogs, std::vector<std::string>{c.shown});
        ASSERT_TRUE(engine::NativeDialog::isOpen());

        // Cancelling leaves the menu as it was, DialogID included.
        ASSERT_TRUE(engine::NativeDialog::answer(false));
        // Gives the menu a frame in which a wrongly taken answer would act, before the checks that
        // nothing has changed.
        frames(1);
        auto& director = engine::Director::getInstance();
        EXPECT_FALSE(director.hasEnded());
        EXPECT_EQ(running<MainMenuScene>(), menu);
        EXPECT_TRUE(menuOf(menu)->isEnabled());
        EXPECT_EQ(DialogID, 1);

        tap({49, 589});
        // A cancelled question does not block the next one: the second press asks again.
        EXPECT_EQ(dialogs.size(), 2u);
        ASSERT_TRUE(engine::NativeDialog::answer(true));
        // No frame runs in between: the confirmation ends the director within the answer itself.
        EXPECT_TRUE(director.hasEnded());
    }
}

TEST_F(MainMenuTest, LeavingTheMenuStopsItsMusicFreesItsPicturesAndStopsObserving) {
    open();
    auto& textures = engine::TextureCache::getInstance();
    // The picture must be in the cache now, or its absence after leaving would prove nothing.
    ASSERT_NE(textures.textureForKey("mainBg-en.jpg"), nullptr);
    forgetSounds();
    tap({850, 153});
    frames(1);
    TypeScene* next = running<TypeScene>();
    ASSERT_NE(next, nullptr);
    std::vector<Call> calls = sounds();
    ASSERT_FALSE(calls.empty());
    // The menu's music stops before the next screen makes any sound of its own. Only the first
    // call is checked, since later ones may belong to that screen.
    EXPECT_EQ(calls.front(), (Call{"stopMusic", ""}));
    EXPECT_EQ(textures.textureForKey("mainBg-en.jpg"), nullptr);
    // A confirmation arriving after the menu is gone has nobody left to close the app.
    engine::NotificationCenter::getInstance().postNotification(kNoteExitGame);
    // The notification is the one that confirms leaving. If the old menu were still registered,
    // this would end the director from a screen that is no longer there.
    EXPECT_FALSE(engine::Director::getInstance().hasEnded());
}

TEST_F(MainMenuTest, MoreExitAndRateAskForTheirOwnAdvertisementsAndTheOtherButtonsForNone) {
    open();
    // Created after the menu is open, so the list holds only what the four presses ask for.
    BridgeCalls bridge;
    const std::string fullAd = "com/MorvaneIn GetInstance ShowFullAds (Ljava/lang/String;)V ";
    tap({850, 59});   // more games
    tap({138, 138});  // rate
    tap({49, 138});   // music
    // Exit comes last because its dialog stays open afterwards; TearDown answers it.
    tap({49, 589});   // exit: the dialog first, then the advertisement
    EXPECT_EQ(dialogs.size(), 1u);
    // Three lines for four presses, in the order of the presses: the music button asks for none.
    const std::vector<std::string> want = {fullAd + "gamemore", fullAd + "gamescore", fullAd + "gameexit"};
    EXPECT_EQ(bridge.lines, want);
}

}  // namespace
