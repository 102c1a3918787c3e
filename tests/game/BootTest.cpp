// The start-up both front ends run (game/app/Boot): where the files and the saves go, how a
// headless run's store writes, and the battle a launch opens when one is asked for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Boot.h"
#include "battle/Loading.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Language.h"
#include "engine/base/Log.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "menus/LoadGame.h"
#include "support/ProcessReset.h"
#include "support/StoredValue.h"

namespace {

constexpr time_t kMarch10 = 1773135000;  // Tue Mar 10 09:30:00 2026 UTC

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset.setUp();
        engine::Language::setOverride("en");
        engine::Clock::pin(kMarch10);
        engine::AudioEngine::getInstance().setBackend(nullptr);  // a fresh recording backend
        dataDir = (std::filesystem::temp_directory_path() / ("holdline-boot-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
    void TearDown() override {
        app.reset();
        engine::AppLifecycle::shutdown();
        reset.tearDown();
        engine::Clock::unpin();
        engine::Language::setOverride("");
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

    // What a key holds in the file, read with sqlite itself, without waiting for the writer
    // (nullopt when the file does not hold it yet).
    std::optional<int> onDisk(const char* key) const {
        std::optional<int64_t> v = support::storedInteger(dataDir + "/settings.sqlite", key);
        return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
    }
    // Boots as a front end does and launches the game.
    void launch(int level, int difficulty) {
        Boot::openSaves(HOLDLINE_ASSETS, dataDir, true);
        app = Boot::makeGame(level, difficulty, false);
        ASSERT_TRUE(engine::AppLifecycle::launch(*app));
        engine::Director::getInstance().mainLoopStep();
    }
    // The layer of the running scene.
    static engine::Node* runningLayer() {
        engine::Scene* running = engine::Director::getInstance().getRunningScene();
        return running && !running->getChildren().empty() ? running->getChildren().front() : nullptr;
    }

    support::ProcessReset reset;
    std::string dataDir;
    std::unique_ptr<GameApp> app;
};

TEST_F(BootTest, TheSavesOpenInTheDataFolderAndTheFilesReadTheGamesAssets) {
    Boot::openSaves(HOLDLINE_ASSETS, dataDir, false);
    EXPECT_EQ(engine::FileUtils::getInstance().resourceRoot(), HOLDLINE_ASSETS);
    EXPECT_EQ(engine::FileUtils::getInstance().dataDirectory(), dataDir);
    store().setIntegerForKey("MyGold", 77);
    ASSERT_TRUE(store().flush());
    ASSERT_TRUE(store().waitForWriter());
    EXPECT_EQ(onDisk("MyGold"), std::optional<int>(77));
}

// A headless run is the same on every run of a script: each flush returns with its keys on disk.
TEST_F(BootTest, AHeadlessRunsFlushesReturnWithTheirKeysOnDisk) {
    Boot::openSaves(HOLDLINE_ASSETS, dataDir, true);
    for (int gold : {10, 20, 30, 40, 50}) {
        store().setIntegerForKey("MyGold", gold);
        ASSERT_TRUE(store().flush());
        EXPECT_TRUE(store().isSaved(store().lastFlushId())) << "gold " << gold;
        EXPECT_EQ(onDisk("MyGold"), std::optional<int>(gold));
    }
}

TEST_F(BootTest, ALevelOpensItsBattleOnTheDifficultyAskedForAndOnTheFirstWithoutOne) {
    struct Case {
        int level, difficulty;
        int storedLevel, storedDifficulty;
    };
    for (const Case& c : {Case{4, 0, 4, 1}, Case{0, -1, 0, 1}, Case{35, 3, 35, 3}, Case{12, 2, 12, 2}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " difficulty " + std::to_string(c.difficulty));
        launch(c.level, c.difficulty);
        EXPECT_NE(dynamic_cast<Loading*>(runningLayer()), nullptr);
        EXPECT_EQ(store().getIntegerForKey("SelectLevel"), c.storedLevel);
        EXPECT_EQ(store().getIntegerForKey("GameType"), c.storedDifficulty);
        TearDown();
        SetUp();
    }
}

TEST_F(BootTest, NoLevelOpensTheTitle) {
    launch(-1, 2);
    EXPECT_NE(dynamic_cast<LoadGame*>(runningLayer()), nullptr);
}

}  // namespace
