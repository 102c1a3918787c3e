// The dialog bridge without a Java VM (the desktop game): localised file names, the engine's
// substitute dialog driving the same answers as the Java callbacks, and the leave-the-game
// sequence up to the end of the director.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BridgeCalls.h"
#include "app/GameGlobals.h"
#include "app/Notifications.h"
#include "bridge/DialogBridge.h"
#include "bridge/MorvaneIns.h"
#include "engine/base/Language.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/NativeDialog.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/storage/SettingsStore.h"
#include "menus/MainMenuScene.h"
#include "support/ProcessReset.h"

namespace {

// Checks the dialog bridge by recording what it causes instead of showing anything. The fixture
// gathers three traces: log lines, the title and text of each dialog handed to the presenter, and
// the number of exit notifications. A test opens a dialog through the bridge, plays the user's
// choice with NativeDialog::answer, then compares the traces. DialogID is a global that decides
// what a confirmation means, so a test sets it before answering.
class DialogBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        processReset.setUp([this](const std::string& line) { logged.push_back(line); });
        engine::NativeDialog::answer(false);  // no dialog left open by an earlier test
        engine::NativeDialog::setPresenter(
            [this](const std::string& t, const std::string& m) { shown.push_back(t + "|" + m); });
        engine::NotificationCenter::getInstance().addObserver(
            this, [this](engine::Ref*) { ++exitPosts; }, kNoteExitGame);
        // Cleared last, so lines logged while setting up don't count towards a test.
        logged.clear();
    }
    // The open dialog is answered first, while the log and counter its callbacks may reach are
    // still in place. The presenter has to go because its lambda holds a pointer to this fixture,
    // which dies after the test.
    void TearDown() override {
        engine::NativeDialog::answer(false);
        engine::NativeDialog::setPresenter(nullptr);
        engine::Language::setOverride("");
        processReset.tearDown();
    }
    // Matches a whole line exactly; a line that merely contains the text doesn't count.
    bool loggedLine(const std::string& text) const {
        for (const std::string& l : logged)
            if (l == text) return true;
        return false;
    }
    support::ProcessReset processReset;
    std::vector<std::string> logged;
    std::vector<std::string> shown;
    int exitPosts = 0;
};

struct NameCase {
    const char* lang;
    const char* name;
    const char* expected;
};

// Only "zh" keeps the plain name. Any other language code, known or not, gets "-en" put in before
// the first dot, and a name with no dot comes back unchanged.
TEST_F(DialogBridgeTest, FileNamesTakeTheirEnglishFormOutsideChinese) {
    const NameCase cases[] = {
        {"zh", "mainBg.jpg", "mainBg.jpg"},
        {"zh", "localinfo/Utf8CodeInfo.txt", "localinfo/Utf8CodeInfo.txt"},
        {"en", "mainBg.jpg", "mainBg-en.jpg"},
        {"en", "about_bg.png", "about_bg-en.png"},
        {"en", "localinfo/Utf8CodeInfo.txt", "localinfo/Utf8CodeInfo-en.txt"},
        {"en", "a.b.png", "a-en.b.png"},  // before the first dot from the left
        {"fr", "shop_bg.png", "shop_bg-en.png"},
        {"xx", "shop_bg.png", "shop_bg-en.png"},  // a language the engine does not know
        {"en", "noextension", "noextension"},
    };
    for (const NameCase& c : cases) {
        engine::Language::setOverride(c.lang);
        EXPECT_EQ(DialogBridge::getImageNameEN(c.name), c.expected) << c.lang << " " << c.name;
    }
}

TEST_F(DialogBridgeTest, WithoutAJavaVmTheEngineDialogOpensWithTitleAndMessage) {
    // A precondition for the rest of the test: the engine's own dialog stands in only when no VM
    // is set.
    ASSERT_EQ(engine::JniHelper::getJavaVM(), nullptr);
    DialogBridge::showDialog("Back", "Are you sure?");
    EXPECT_TRUE(engine::NativeDialog::isOpen());
    // Comparing the whole list also proves that the presenter ran exactly once.
    EXPECT_EQ(shown, std::vector<std::string>{"Back|Are you sure?"});
}

struct AnswerCase {
    int dialogId;
    bool ok;
    int exitPosts;
    const char* logLine;
};

// Both conditions are needed: DialogID 1 with OK posts once, while DialogID 0 with OK still logs
// "nativeOnOK!" but posts nothing.
TEST_F(DialogBridgeTest, OnlyAConfirmedLeaveDialogPostsExitGameOnce) {
    const AnswerCase cases[] = {
        {1, true, 1, "nativeOnOK!"},
        {0, true, 0, "nativeOnOK!"},
        {1, false, 0, "nativeOnCancel!"},
        {0, false, 0, "nativeOnCancel!"},
    };
    for (const AnswerCase& c : cases) {
        // All rows share one fixture, so the count and the log start afresh for each.
        exitPosts = 0;
        logged.clear();
        DialogID = c.dialogId;
        DialogBridge::showDialog("t", "m");
        EXPECT_EQ(exitPosts, 0);
        ASSERT_TRUE(engine::NativeDialog::answer(c.ok));
        EXPECT_EQ(exitPosts, c.exitPosts) << "DialogID " << c.dialogId << " ok " << c.ok;
        EXPECT_TRUE(loggedLine(c.logLine)) << c.logLine;
        EXPECT_EQ(DialogID, c.dialogId);                   // never reset by an answer
        EXPECT_FALSE(engine::NativeDialog::answer(c.ok));  // answered once only
        EXPECT_EQ(exitPosts, c.exitPosts);
    }
}

TEST_F(DialogBridgeTest, EachAdvertisementCallAsksTheAdSingletonForItsOwnMethod) {
    BridgeCalls bridge;
    MorvaneIns::InitAds();
    MorvaneIns::ShowBannerAd();
    MorvaneIns::ShowFullAds("gamestart");
    MorvaneIns::ShowFullAds("gameexit");
    MorvaneIns::CloseBannerAd();
    // Each entry reads class, instance getter, method, JNI signature, then any argument. "()V"
    // takes nothing and returns void; "(Ljava/lang/String;)V" takes one string. The order of calls
    // is compared too.
    const std::vector<std::string> want = {
        "com/MorvaneIn GetInstance InitAds ()V",
        "com/MorvaneIn GetInstance ShowBannerAd ()V",
        "com/MorvaneIn GetInstance ShowFullAds (Ljava/lang/String;)V gamestart",
        "com/MorvaneIn GetInstance ShowFullAds (Ljava/lang/String;)V gameexit",
        "com/MorvaneIn GetInstance CloseBannerAd ()V",
    };
    EXPECT_EQ(bridge.lines, want);
    // Without the Java part each one ends quietly: no dialog, no leaving.
    EXPECT_FALSE(engine::NativeDialog::isOpen());
    EXPECT_EQ(exitPosts, 0);
}

TEST_F(DialogBridgeTest, WithoutAJavaVmTheDialogSkipsTheJavaCall) {
    BridgeCalls bridge;
    DialogBridge::showDialog("Back", "Are you sure?");
    EXPECT_TRUE(bridge.lines.empty());
    EXPECT_TRUE(engine::NativeDialog::isOpen());
}

TEST_F(DialogBridgeTest, ConfirmingTheLeaveDialogOverTheMainMenuEndsTheDirector) {
    auto& director = engine::Director::getInstance();
    director.runWithScene(MainMenuScene::scene());
    director.mainLoopStep(engine::Director::kFixedStep);
    // Set once for both dialogs, since an answer leaves it unchanged.
    DialogID = 1;
    DialogBridge::showDialog("Back", "Areyousureexitgame");
    engine::NativeDialog::answer(false);
    EXPECT_FALSE(director.hasEnded());
    DialogBridge::showDialog("Back", "Areyousureexitgame");
    engine::NativeDialog::answer(true);
    // No further loop step runs after the answer, so the director must end within the answer call
    // itself. The fixture's observer only counts and plays no part in the ending.
    EXPECT_TRUE(director.hasEnded());
    // The total covers both dialogs: the cancelled one adds nothing, the confirmed one adds 1.
    EXPECT_EQ(exitPosts, 1);
}

}  // namespace
