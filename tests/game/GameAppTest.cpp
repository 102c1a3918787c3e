// The launch of the game on the headless engine with a pinned clock and a fresh data folder:
// the first-run settings, the daily gun discount, the title as the first scene, and what going
// to the background and coming back does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/GameGlobals.h"
#include "app/Notifications.h"
#include "bridge/EncodeUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Language.h"
#include "engine/base/Log.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/scene/DesignView.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "menus/LoadGame.h"
#include "menus/MainMenuScene.h"
#include "support/ProcessReset.h"
#include "support/StoredValue.h"

namespace {

// Day numbers count from 0 at 1 January, so 10 March 2026 is 31 + 28 + 9 = 68, and 31 December is
// 364 because the year is not a leap year.
constexpr time_t kNewYear = 1767268800;      // Thu Jan  1 12:00:00 2026 UTC, day 0
constexpr time_t kMarch10 = 1773135000;      // Tue Mar 10 09:30:00 2026 UTC, day 68
constexpr time_t kMarch10Late = 1773180000;  // the same day, 22:00
constexpr time_t kNewYearsEve = 1798704000;  // Thu Dec 31 08:00:00 2026 UTC, day 364

// Each test gets its own data folder, log and sound record. Settings written before launch() stand
// for what an earlier run left behind; a test that writes none sees a first install.
class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected days and log lines are in UTC. tzset() makes the C library take up the new
        // TZ, so the machine's own time zone cannot shift them.
        setenv("TZ", "UTC", 1);
        tzset();
        // Log lines are collected in `logged`, which lets tests check both that a line was written
        // and that it was not.
        processReset.setUp([this](const std::string& line) { logged.push_back(line); });
        engine::FileUtils::getInstance().setResourceRoot(HOLDLINE_ASSETS);
        dataDir = engine::FileUtils::getInstance().makeTemporaryDataDirectory();
        ASSERT_TRUE(settings().open(dataDir));
        engine::Language::setOverride("en");
        engine::AudioEngine::getInstance().setBackend(nullptr);  // a fresh recording backend
    }
    void TearDown() override {
        // The app is shut down while the clock is still pinned and the process state still stands;
        // the process reset comes last.
        engine::AppLifecycle::shutdown();
        engine::Clock::unpin();
        engine::Language::setOverride("");
        processReset.tearDown();
    }
    static engine::SettingsStore& settings() { return engine::SettingsStore::getInstance(); }

    // One launch of the app on a pinned clock, as a new process would do it.
    void launch(time_t when) {
        // The clock must be pinned before the launch, which takes both the day and the seed of the
        // discount draw from it. The settings are not reset here, so a second launch() in one test
        // sees what the first one stored.
        engine::Clock::pin(when);
        engine::Director::getInstance().reset();
        // emplace() destroys the app of an earlier launch before it builds the new one.
        app.emplace();
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later checks still run and may fail as well.
        ASSERT_TRUE(engine::AppLifecycle::launch(*app));
    }
    // What a key holds on disk, read with sqlite itself (nullopt when the key is not there).
    std::optional<int> onDisk(const char* key) const {
        // Going to the file itself rather than through SettingsStore is what shows whether a value
        // was flushed; the store would answer with its unflushed value. Bools can be read this way
        // too, as 0 or 1.
        std::optional<int64_t> v = support::storedInteger(dataDir + "/settings.sqlite", key);
        return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
    }
    // Tells a key that was never written from one that holds zero or false, which a getter's
    // answer alone does not.
    bool hasKey(const std::string& key) const {
        for (const auto& e : settings().entries())
            if (e.key == key) return true;
        return false;
    }
    // Returns a copy, so a list taken earlier survives forgetSounds(). The cast to a reference
    // throws std::bad_cast if the backend in use is not the recording one.
    static std::vector<engine::RecordingAudioBackend::Call> sounds() {
        auto& backend = dynamic_cast<engine::RecordingAudioBackend&>(engine::AudioEngine::getInstance().backend());
        return backend.calls();
    }
    // Empties the record so that the next sounds() holds just the calls made since, and can be
    // compared whole.
    static void forgetSounds() {
        dynamic_cast<engine::RecordingAudioBackend&>(engine::AudioEngine::getInstance().backend()).clear();
    }
    int zheID(int place) const { return settings().getIntegerForKey(formatKey(kKeyZheID, place)); }
    int zheNumb(int place) const { return settings().getIntegerForKey(formatKey(kKeyZheNumb, place)); }
    // Adds to the guns already unlocked and takes none away. Gun 1 is not implied: with the
    // first-run block skipped, it stays locked unless it is listed.
    void ownGuns(std::initializer_list<int> shopIds) {
        settings().setBoolForKey(kKeyIsFirstLogin, true);  // a returning player: no first-run block
        for (int n : shopIds) settings().setBoolForKey(formatKey(kKeyGunUnlock, n), true);
    }

    // Members are destroyed in reverse order, so `app` goes first, while the log lines and the
    // folder name still exist. Keep it declared last.
    support::ProcessReset processReset;
    std::vector<std::string> logged;
    std::string dataDir;
    std::optional<GameApp> app;
};

// Also used for bool keys, with 0 for false and 1 for true.
struct IntKey {
    std::string key;
    int value;
};
struct FloatKey {
    std::string key;
    float value;
};

// Checks the stored type as well as the value of each listed key, because a key that is missing or
// has the wrong type could still read back as the expected zero or false.
TEST_F(GameAppTest, AFreshInstallGetsEveryFirstRunValueWithItsType) {
    launch(kMarch10);
    std::vector<IntKey> ints = {{"MyGold", 0}, {"Teach", 0}, {"GameTeach", 0}, {"iStage", 0}};
    std::vector<IntKey> bools = {{"IsFirstLogin", 1}, {"MusicIsOpenBool", 1}, {"MoreGameIsOpenBool", 1}};
    std::vector<FloatKey> floats;
    // One row for each item, holding the values of its _1 and _2 keys: item 2 has item_level_2_1 =
    // 30 and item_level_2_2 = 31.5.
    const float values[6][2] = {{20, 21}, {30, 31.5f}, {2, 2.2f}, {100, 105}, {0, 1}, {8, 9}};
    for (int n = 1; n <= 10; ++n) bools.push_back({formatKey("gun_unlock_%d", n), n == 1});
    for (int s = 0; s <= 2; ++s) ints.push_back({formatKey("select_gun_%d", s), 0});
    for (int k = 1; k <= 6; ++k) {
        ints.push_back({formatKey("item_level_%d", k), 0});
        // Items 1 and 4 start unlocked, but only item 1 comes with charges, three of them.
        bools.push_back({formatKey("item_unlock_%d", k), k == 1 || k == 4});
        ints.push_back({formatKey("item_count_%d", k), k == 1 ? 3 : 0});
        floats.push_back({formatKey("item_level_%d_1", k), values[k - 1][0]});
        floats.push_back({formatKey("item_level_%d_2", k), values[k - 1][1]});
        ints.push_back({formatKey("item_level_%d_3", k), 2000});
    }
    for (int s = 0; s <= 5; ++s) {
        bools.push_back({formatKey("scene_unlock_%d", s), s == 0});
        for (int l = 0; l <= 5; ++l) {
            // Of the 36 levels (6 scenes of 6) only level 0 of scene 0 is open.
            bools.push_back({formatKey("level_unlock_%d_%d", s, l), s == 0 && l == 0});
            ints.push_back({formatKey("level_star_%d_%d", s, l), 0});
        }
    }
    std::map<std::string, engine::SettingType> types;
    for (const auto& e : settings().entries()) types[e.key] = e.type;
    for (const IntKey& k : ints) {
        // A missing key is given a type other than the expected one, so it fails here under its
        // own name. The count() test also keeps types[] from adding the key. The two loops below
        // work the same way.
        EXPECT_EQ(types.count(k.key) ? types[k.key] : engine::SettingType::Bool, engine::SettingType::Integer) << k.key;
        EXPECT_EQ(settings().getIntegerForKey(k.key), k.value) << k.key;
    }
    for (const IntKey& k : bools) {
        EXPECT_EQ(types.count(k.key) ? types[k.key] : engine::SettingType::Integer, engine::SettingType::Bool) << k.key;
        EXPECT_EQ(settings().getBoolForKey(k.key), k.value != 0) << k.key;
    }
    for (const FloatKey& k : floats) {
        EXPECT_EQ(types.count(k.key) ? types[k.key] : engine::SettingType::Integer, engine::SettingType::Float)
            << k.key;
        EXPECT_FLOAT_EQ(settings().getFloatForKey(k.key), k.value) << k.key;
    }
    EXPECT_NE(std::find(logged.begin(), logged.end(), "isFirstLogin=="), logged.end());
    // No flush follows the block: the file has none of it until something flushes.
    EXPECT_FALSE(onDisk("IsFirstLogin").has_value());
}

// The IsFirstLogin flag alone marks a returning player. With it set, the first-run block neither
// overwrites his values nor fills in keys he lacks, and its log line does not appear.
TEST_F(GameAppTest, AReturningPlayerKeepsHisSettings) {
    settings().setBoolForKey(kKeyIsFirstLogin, true);
    settings().setIntegerForKey(kKeyMyGold, 4321);
    settings().setBoolForKey(formatKey(kKeyGunUnlock, 5), true);
    settings().setBoolForKey(kKeyMusicOpen, false);
    launch(kMarch10);
    EXPECT_EQ(settings().getIntegerForKey(kKeyMyGold), 4321);
    EXPECT_TRUE(settings().getBoolForKey(formatKey(kKeyGunUnlock, 5)));
    EXPECT_FALSE(settings().getBoolForKey(formatKey(kKeyGunUnlock, 1)));  // never written for him
    EXPECT_FALSE(settings().getBoolForKey(kKeyMusicOpen));
    EXPECT_EQ(std::find(logged.begin(), logged.end(), "isFirstLogin=="), logged.end());
}

// Despite its name, currentTimeInMS() returns the day of the year, counted from 0. It needs no
// launched app, only the engine clock.
TEST_F(GameAppTest, TheDayComesFromTheEngineClockAndIsLogged) {
    const struct {
        time_t when;
        int day;
        const char* line;
    } cases[] = {
        {kNewYear, 0, "/007The current date/time is: Thu Jan  1 12:00:00 2026"},
        {kMarch10, 68, "/007The current date/time is: Tue Mar 10 09:30:00 2026"},
        {kNewYearsEve, 364, "/007The current date/time is: Thu Dec 31 08:00:00 2026"},
    };
    for (const auto& c : cases) {
        engine::Clock::pin(c.when);
        // The comparison below is with the whole log, so lines of the case before must go; it also
        // proves that one call writes exactly one line.
        logged.clear();
        EXPECT_EQ(currentTimeInMS(), c.day);
        EXPECT_EQ(logged, std::vector<std::string>{c.line});
    }
}

// On day 0 nothing is written at all, not even zeros. That is why this asks hasKey() and does not
// read the values.
TEST_F(GameAppTest, OnNewYearsDayTheFirstLaunchDrawsNoDiscount) {
    launch(kNewYear);
    for (const char* key : {"times_0", "zheID_1", "zheID_2", "zheID_3", "zheNumb_1", "zheNumb_2", "zheNumb_3"})
        EXPECT_FALSE(hasKey(key)) << key;
}

// The guns drawn from are 3 to 10: the last case leaves 1 and 2 locked and still gets only zeros.
// With all eight left, the first pick is index 2 of 3..10, gun 5; then index 5 of the seven left,
// gun 9; then index 4 of the six left, gun 8.
TEST_F(GameAppTest, TheDrawPicksThreeGunsNotOwnedAndFixedDiscountNumbers) {
    // The picks at 09:30:00 on 10 March 2026 (srand48(1773135000), then lrand48() modulo the
    // number of guns left, without replacement), worked out once by hand.
    struct DrawCase {
        const char* what;
        std::vector<int> owned;  // besides the first-run gun 1
        std::vector<int> picks;
    };
    const DrawCase cases[] = {
        {"only the first gun owned", {}, {5, 9, 8}},
        {"some owned", {2, 3, 6, 10}, {5, 4, 8}},
        {"exactly two left", {3, 4, 6, 7, 8, 10}, {5, 9, 0}},
        {"every gun owned", {3, 4, 5, 6, 7, 8, 9, 10}, {0, 0, 0}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the guns of the case before would still be owned, and its stored day 68
        // would keep this launch from drawing again.
        settings().resetForTests();
        ownGuns({});
        for (int n : c.owned) settings().setBoolForKey(formatKey(kKeyGunUnlock, n), true);
        launch(kMarch10);
        EXPECT_EQ(settings().getIntegerForKey(kKeyDiscountDay), 68);
        EXPECT_EQ((std::vector<int>{zheID(1), zheID(2), zheID(3)}), c.picks);
        // The discount numbers are the same in each case, even where no gun was picked, so they do
        // not depend on the guns owned.
        EXPECT_EQ((std::vector<int>{zheNumb(1), zheNumb(2), zheNumb(3)}), (std::vector<int>{0, 3, 1}));
        for (int place = 1; place <= 3; ++place) EXPECT_TRUE(hasKey(formatKey(kKeyZheID, place)));
    }
}

// The generator's state is shared by the whole process, so one more or one fewer lrand48() during
// the launch would change the value seen here.
TEST_F(GameAppTest, LaterDrawsOfTheGameContinueFromTheLastDiscountSeed) {
    launch(kMarch10);
    // The draw after srand48(3) and one lrand48().
    EXPECT_EQ(lrand48(), 1854724446);
}

TEST_F(GameAppTest, ASecondLaunchOnTheSameDayKeepsThePicks) {
    launch(kMarch10);
    const std::vector<int> first = {zheID(1), zheID(2), zheID(3)};
    // The picks must not be zeros already, or the comparison after the second launch could not
    // tell a kept draw from a new one.
    ASSERT_NE(first[0], 0);
    // Buying every gun would leave nothing to draw: a second draw would write zeros.
    ownGuns({3, 4, 5, 6, 7, 8, 9, 10});
    launch(kMarch10Late);
    EXPECT_EQ((std::vector<int>{zheID(1), zheID(2), zheID(3)}), first);
    // The next day draws again.
    launch(kMarch10Late + 24 * 3600);
    // 22:00 on 10 March plus 24 hours is 11 March, day 69. The stored day no longer matches, and
    // with guns 3 to 10 owned the new draw finds nothing.
    EXPECT_EQ(settings().getIntegerForKey(kKeyDiscountDay), 69);
    EXPECT_EQ((std::vector<int>{zheID(1), zheID(2), zheID(3)}), (std::vector<int>{0, 0, 0}));
}

// No frame is stepped here: the view, the frame rate and the title are all in place when the
// launch returns.
TEST_F(GameAppTest, TheLaunchSetsUpTheViewAndRunsTheTitle) {
    launch(kMarch10);
    auto& director = engine::Director::getInstance();
    const engine::Size design = director.designView()->getDesignResolutionSize();
    EXPECT_EQ(design.width, 960);
    EXPECT_EQ(design.height, 640);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    ASSERT_NE(director.getRunningScene(), nullptr);
    ASSERT_EQ(director.getRunningScene()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<LoadGame*>(director.getRunningScene()->getChildren().front()), nullptr);
    // The English table, because the device language is English.
    EXPECT_EQ(EncodeUtil::strToUTF8("LoadGame"), "Loading...");
}

TEST_F(GameAppTest, GoldSetBeforeTheBackgroundIsOnDiskAfterIt) {
    launch(kMarch10);
    auto& director = engine::Director::getInstance();
    settings().setIntegerForKey(kKeyMyGold, 777);
    // Shows that setting the gold does not reach the file by itself, so the check after the
    // background event proves that event flushed it.
    ASSERT_NE(onDisk("MyGold"), std::optional<int>(777));
    director.queueEvent({engine::InputEvent::Type::EnterBackground, {}});
    // A queued event takes effect only in the next main loop step.
    director.mainLoopStep(engine::Director::kFixedStep);
    EXPECT_FALSE(director.isAnimating());
    EXPECT_EQ(onDisk("MyGold"), std::optional<int>(777));
    // The flush writes the first-run values too, not just the key changed last.
    EXPECT_EQ(onDisk("IsFirstLogin"), std::optional<int>(1));
}

// The pause notification is posted on the way back, not on the way out: the count is still 0 after
// EnterBackground and becomes 1 with EnterForeground.
TEST_F(GameAppTest, ComingBackStartsAgainAndAsksTheBattleToPause) {
    launch(kMarch10);
    auto& director = engine::Director::getInstance();
    int pauses = 0;
    engine::NotificationCenter::getInstance().addObserver(
        this, [&pauses](engine::Ref*) { ++pauses; }, kNotePause);
    director.queueEvent({engine::InputEvent::Type::EnterBackground, {}});
    director.mainLoopStep(engine::Director::kFixedStep);
    EXPECT_EQ(pauses, 0);
    director.queueEvent({engine::InputEvent::Type::EnterForeground, {}});
    director.mainLoopStep(engine::Director::kFixedStep);
    EXPECT_TRUE(director.isAnimating());
    EXPECT_EQ(pauses, 1);
}

TEST_F(GameAppTest, LeavingFromTheMainMenuEndsTheRunWithTheGoldOnDisk) {
    launch(kMarch10);
    auto& director = engine::Director::getInstance();
    // Thirty steps are enough for the title to give way to the main menu. If the title is made to
    // last longer, the ASSERT below fails first.
    for (int frame = 0; frame < 30; ++frame) director.mainLoopStep(engine::Director::kFixedStep);
    ASSERT_NE(dynamic_cast<MainMenuScene*>(director.getRunningScene()->getChildren().front()), nullptr);
    settings().setIntegerForKey(kKeyMyGold, 1234);
    // The notification is handled before the call returns, so the director has ended without
    // another step.
    engine::NotificationCenter::getInstance().postNotification(kNoteExitGame);
    EXPECT_TRUE(director.hasEnded());
    // TearDown calls shutdown() again after this, so it has to bear a second call.
    engine::AppLifecycle::shutdown();
    EXPECT_EQ(onDisk("MyGold"), std::optional<int>(1234));
}

// The whole record is compared, 20 calls in order, so a sound added, moved or played during the
// launch fails this test. A new sound file needs its entry here.
TEST_F(GameAppTest, TheLaunchPreloadsEverySoundInOrder) {
    launch(kMarch10);
    using Call = engine::RecordingAudioBackend::Call;
    std::vector<Call> expected = {{"preloadEffect", "music/mu_bomb.mp3"}, {"preloadMusic", "music/mu_game.mp3"}};
    for (int i = 1; i <= 9; ++i) expected.push_back({"preloadEffect", "music/mu_gun" + std::to_string(i) + ".mp3"});
    for (int i = 1; i <= 3; ++i) expected.push_back({"preloadEffect", "music/mu_magic" + std::to_string(i) + ".mp3"});
    expected.push_back({"preloadMusic", "music/mu_menu.mp3"});
    for (const char* effect : {"mu_fail", "mu_win", "mu_npc_attack", "mu_npc_dead", "mu_pingjia"})
        expected.push_back({"preloadEffect", std::string("music/") + effect + ".mp3"});
    EXPECT_EQ(sounds(), expected);
}

TEST_F(GameAppTest, TheMusicPausesInTheBackgroundResumesAfterAndEndsWithTheApp) {
    launch(kMarch10);
    auto& director = engine::Director::getInstance();
    for (int frame = 0; frame < 30; ++frame) director.mainLoopStep(engine::Director::kFixedStep);
    using Call = engine::RecordingAudioBackend::Call;
    // The menu restarts its own music, looping, and sets the volumes of the music switch.
    const std::vector<Call> menu = {{"stopMusic", ""},
                                    {"playMusic", "music/mu_menu.mp3", true},
                                    {"setMusicVolume", "", false, 1.0f},
                                    {"setEffectsVolume", "", false, 1.0f}};
    std::vector<Call> all = sounds();
    ASSERT_GE(all.size(), menu.size());
    // Only the last four calls are compared, since the launch's preloads come before them. The
    // size check above keeps the iterator from running past the front.
    EXPECT_EQ(std::vector<Call>(all.end() - static_cast<long>(menu.size()), all.end()), menu);
    forgetSounds();
    director.queueEvent({engine::InputEvent::Type::EnterBackground, {}});
    director.mainLoopStep(engine::Director::kFixedStep);
    EXPECT_EQ(sounds(), (std::vector<Call>{{"pauseMusic", ""}}));
    forgetSounds();
    director.queueEvent({engine::InputEvent::Type::EnterForeground, {}});
    director.mainLoopStep(engine::Director::kFixedStep);
    EXPECT_EQ(sounds(), (std::vector<Call>{{"resumeMusic", ""}}));
    forgetSounds();
    // Destroying the app, not a lifecycle event, is what ends the audio here. Only the last call
    // is checked, so others may come before it.
    app.reset();
    all = sounds();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().op, "end");
}

}  // namespace

TEST_F(GameAppTest, GoldAndChargesStoredBelowZeroCountAsZero) {
    // Marks a returning player; otherwise the first-run block would write its own gold and counts
    // over the negative ones.
    settings().setBoolForKey(kKeyIsFirstLogin, true);
    settings().setIntegerForKey("MyGold", -500);
    settings().setIntegerForKey("item_count_1", -3);
    settings().setIntegerForKey("item_count_2", 4);
    settings().setIntegerForKey("item_count_6", -1);
    launch(kMarch10);
    EXPECT_EQ(settings().getIntegerForKey("MyGold"), 0);
    EXPECT_EQ(settings().getIntegerForKey("item_count_1"), 0);
    EXPECT_EQ(settings().getIntegerForKey("item_count_2"), 4) << "a count at or above zero stays";
    EXPECT_EQ(settings().getIntegerForKey("item_count_6"), 0);
    int lines = 0;
    for (const std::string& line : logged) lines += line.find("counts as 0") != std::string::npos;
    // One line for each value raised to zero: the gold at -500, item 1 at -3 and item 6 at -1.
    // Item 2, at 4, logs none.
    EXPECT_EQ(lines, 3);
}

TEST_F(GameAppTest, AVeteranFirstInstallIsPastEveryTutorialWithAFreshInstallsGoldAndGuns) {
    app.emplace();
    // startAsVeteran() has to come before the launch, and launch() cannot be used, since its
    // emplace() would replace this app with one that was never told.
    app->startAsVeteran();
    engine::Clock::pin(kMarch10);
    ASSERT_TRUE(engine::AppLifecycle::launch(*app));
    EXPECT_EQ(settings().getIntegerForKey("Teach"), 5);
    EXPECT_EQ(settings().getIntegerForKey("GameTeach"), 5);
    EXPECT_EQ(settings().getIntegerForKey("MyGold"), 0);
    EXPECT_TRUE(settings().getBoolForKey("gun_unlock_1"));
    for (int n = 2; n <= 10; ++n) EXPECT_FALSE(settings().getBoolForKey(formatKey(kKeyGunUnlock, n))) << n;
    EXPECT_TRUE(settings().getBoolForKey("level_unlock_0_0"));
    EXPECT_FALSE(settings().getBoolForKey("level_unlock_0_1"));
}

// The veteran start changes the tutorial steps only together with the first-run block. Here the
// flag is already set, so 2 and 3 stay and do not become 5.
TEST_F(GameAppTest, AVeteranStartLeavesAStoreThatIsNotAFirstInstallAsItIs) {
    settings().setBoolForKey(kKeyIsFirstLogin, true);
    settings().setIntegerForKey("Teach", 2);
    settings().setIntegerForKey("GameTeach", 3);
    app.emplace();
    app->startAsVeteran();
    engine::Clock::pin(kMarch10);
    ASSERT_TRUE(engine::AppLifecycle::launch(*app));
    EXPECT_EQ(settings().getIntegerForKey("Teach"), 2);
    EXPECT_EQ(settings().getIntegerForKey("GameTeach"), 3);
}
