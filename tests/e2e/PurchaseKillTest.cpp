// Kills the holdline executable with SIGKILL at random moments (fixed seed) while a scripted
// player buys guns and upgrades items again and again, relaunching on the same data folder each
// time. Whenever it dies, what the settings file holds must add up: the gold left plus the
// price of everything owned is the gold the player started with.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStartGold = 100000000;

// From the title: Start, easy, the first level's GO into the gun shop; BUY on the laser and the
// rifle; the item tab; ten upgrades each of items 1 and 4; back to the gun tab. Taps that
// open a screen are followed by 20 frames, past the new screen's guard.
std::string shopperScript() {
    std::string s = "40 tap 850 153\n60 tap 176 338\n80 tap 854 45\n";
    s += "100 tap 270 345\n110 tap 270 214\n130 tap 393 578\n";
    for (int i = 0; i < 10; ++i) {
        s += std::to_string(150 + 8 * i) + " tap 166 409\n";
        s += std::to_string(154 + 8 * i) + " tap 166 200\n";
    }
    s += "250 tap 172 578\n";
    return s;
}

class PurchaseKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        quiet = engine::setLogSink([](const std::string&) {});
        dir = fs::temp_directory_path() / ("holdline-kill-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        script = (dir / "script.txt").string();
        FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(shopperScript().c_str(), f);
        std::fclose(f);
    }
    void TearDown() override {
        engine::SettingsStore::getInstance().resetForTests();
        engine::setLogSink(quiet);
        fs::remove_all(dir);
    }
    // Starts a run; `frames` steps after which it ends by itself.
    pid_t launch(int frames) {
        const std::string data = (dir / "data").string(), log = (dir / "log.txt").string();
        const std::string framesText = std::to_string(frames);
        pid_t pid = ::fork();
        if (pid == 0) {
            FILE* out = std::freopen(log.c_str(), "a", stdout);
            (void)out;
            ::dup2(::fileno(stdout), 2);
            ::execl(HOLDLINE_EXE, HOLDLINE_EXE, "--headless", "--assets", HOLDLINE_ASSETS, "--lang", "en", "--clock",
                    "1767225600", "--data-dir", data.c_str(), "--frames", framesText.c_str(), "--script",
                    script.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        return pid;
    }
    static int wait(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }
    // The settings file as the next launch would find it.
    struct Saved {
        int gold, level1, level4;
        bool laser, rifle, others;
        long long accounted() const {
            return gold + (laser ? 478125LL : 0) + (rifle ? 8000LL : 0) + 1000LL * level1 * (level1 + 1) +
                   1000LL * level4 * (level4 + 1);
        }
    };
    Saved saved() {
        auto& s = engine::SettingsStore::getInstance();
        s.resetForTests();
        EXPECT_TRUE(s.open((dir / "data").string()));
        Saved v{s.getIntegerForKey("MyGold"),    s.getIntegerForKey("item_level_1"), s.getIntegerForKey("item_level_4"),
                s.getBoolForKey("gun_unlock_2"), s.getBoolForKey("gun_unlock_3"),    false};
        for (int id = 4; id <= 10; ++id) v.others = v.others || s.getBoolForKey("gun_unlock_" + std::to_string(id));
        // Today's discount would change the prices: the pinned first of January draws none.
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.getIntegerForKey("zheID_" + std::to_string(k)), 0);
        s.resetForTests();
        return v;
    }
    fs::path dir;
    std::string script;
    engine::LogSink quiet;
};

TEST_F(PurchaseKillTest, AKillAtAnyMomentNeverLosesOrMakesGold) {
    // A first launch writes the first-run settings; then the player has the start gold and the
    // tutorial behind him.
    ASSERT_EQ(wait(launch(10)), 0);
    {
        auto& s = engine::SettingsStore::getInstance();
        ASSERT_TRUE(s.open((dir / "data").string()));
        s.setIntegerForKey("MyGold", kStartGold);
        s.setIntegerForKey("Teach", 5);
        ASSERT_TRUE(s.flush());
        s.resetForTests();
    }

    // How long a whole run takes here and now: the kills fall anywhere in twice that.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(wait(launch(280)), 0);
    const auto whole = std::chrono::steady_clock::now() - t0;
    Saved first = saved();
    ASSERT_TRUE(first.laser && first.rifle) << "the scripted player reached the gun shop and bought";
    ASSERT_GT(first.level1, 0);
    ASSERT_GT(first.level4, 0);
    EXPECT_EQ(first.accounted(), kStartGold);

    std::mt19937 random(20261225);
    const long long window = 2 * std::chrono::duration_cast<std::chrono::microseconds>(whole).count();
    for (int round = 0; round < 16; ++round) {
        const long long at = std::uniform_int_distribution<long long>(0, window)(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(at) + " us");
        pid_t pid = launch(280);
        std::this_thread::sleep_for(std::chrono::microseconds(at));
        ::kill(pid, SIGKILL);
        wait(pid);
        const Saved now = saved();
        EXPECT_EQ(now.accounted(), kStartGold)
            << "gold " << now.gold << ", item levels " << now.level1 << " and " << now.level4;
        EXPECT_TRUE(now.laser && now.rifle) << "what was bought stays bought";
        EXPECT_FALSE(now.others);
        EXPECT_GE(now.level1, first.level1);
    }
}

}  // namespace
