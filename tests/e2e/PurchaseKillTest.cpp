// Kills the holdline executable with SIGKILL at random moments (fixed seed) while a scripted
// player buys guns and upgrades items again and again, relaunching on the same data folder each
// time. Whenever it dies, what the settings file holds must add up: the gold left plus the
// price of everything owned is the gold the player started with.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/SettingsStore.h"
#include "support/Dump.h"
#include "support/DumpPipe.h"
#include "support/Files.h"
#include "support/GameProcess.h"
#include "support/ProcessReset.h"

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
        processReset.setUp();
        dir = support::freshTestFolder("kill");
        fs::create_directories(dir / "data");
        script = (dir / "script.txt").string();
        FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(shopperScript().c_str(), f);
        std::fclose(f);
    }
    void TearDown() override {
        processReset.tearDown();
        fs::remove_all(dir);
    }
    // Starts a run; `frames` steps after which it ends by itself.
    pid_t launch(int frames) { return launch(frames, script); }
    pid_t launch(int frames, const std::string& scriptFile) {
        return game().start({"--headless", "--assets", HOLDLINE_ASSETS, "--lang", "en", "--clock", "1767225600",
                             "--data-dir", (dir / "data").string(), "--frames", std::to_string(frames), "--script",
                             scriptFile});
    }
    // The run's exit status (0 when it ended well).
    int wait(pid_t pid) const { return game().wait(pid).status; }
    // Every run of the test writes into one log.
    support::GameProcess game() const {
        support::GameProcess run(dir / "log.txt");
        run.appendLog();
        return run;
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
    support::ProcessReset processReset{support::kSettings};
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

TEST_F(PurchaseKillTest, WheneverPurchaseCompleteWasShownTheRestartedGameOwnsTheGun) {
    // A returning player with gold to spare in front of the gun shop; the rifle is not his yet.
    ASSERT_EQ(wait(launch(10)), 0);
    {
        auto& s = engine::SettingsStore::getInstance();
        ASSERT_TRUE(s.open((dir / "data").string()));
        s.setIntegerForKey("MyGold", kStartGold);
        s.setIntegerForKey("Teach", 5);
        s.close();
        s.resetForTests();
    }
    const fs::path file = dir / "data" / "settings.sqlite";
    const std::string start = support::slurp(file);
    ASSERT_FALSE(start.empty());
    ASSERT_FALSE(fs::exists(dir / "data" / "settings.sqlite-wal"));

    // Start, easy, the first level's GO, then BUY on the rifle at frame 100. A first run, with a
    // dump after every frame, finds the frame "Purchase complete!" shows at here: headless
    // frames run far faster than the disk syncs, so it comes some frames after the purchase.
    const std::string taps = "40 tap 850 153\n60 tap 176 338\n80 tap 854 45\n100 tap 270 214\n";
    const std::string calibration = (dir / "calibration.txt").string();
    {
        std::ofstream out(calibration);
        out << taps;
        for (int f = 100; f <= 600; ++f) out << f << " dump " << (dir / ("d-" + std::to_string(f))).string() << "\n";
    }
    ASSERT_EQ(wait(launch(600, calibration)), 0);
    int firstShown = 0;
    for (int f = 100; f <= 600 && !firstShown; ++f)
        if (support::Dump::read(dir / ("d-" + std::to_string(f))).shows("Purchase complete!")) firstShown = f;
    ASSERT_GT(firstShown, 0) << "the purchase completed within 500 frames";

    // Each round the game waits in a dump at one frame between the tap and some frames after the
    // message, is read there and killed. In half the rounds another program holds the file's
    // write lock, so the purchase cannot reach the disk before the kill.
    const support::DumpPipe pipe(dir / "frame.pipe");
    int shownRounds = 0;
    const int last = firstShown + 10, stride = std::max(1, (last - 100) / 40);
    for (int frame = 100; frame <= last; frame += stride)
        for (bool locked : {false, true}) {
            SCOPED_TRACE("killed at frame " + std::to_string(frame) + (locked ? ", file locked" : ""));
            support::writeBytes(file, start);
            for (const char* sidecar : {"-wal", "-shm"}) fs::remove(file.string() + sidecar);
            const std::string roundScript = (dir / "round.txt").string();
            {
                // The same dumps as the first run up to the round's frame, so its frames take as long.
                std::ofstream out(roundScript);
                out << taps;
                for (int f = 100; f < frame; ++f)
                    out << f << " dump " << (dir / ("d-" + std::to_string(f))).string() << "\n";
                out << frame << " dump " << pipe.path().string() << "\n";
            }
            sqlite3* other = nullptr;
            if (locked) {
                ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
                ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            }
            const pid_t game = launch(100000, roundScript);
            const support::Dump dump = support::Dump::parse(pipe.read(game));
            ::kill(game, SIGKILL);
            wait(game);
            if (other) {
                sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
                sqlite3_close(other);
            }
            ASSERT_EQ(dump.scene(), "ShopScene2") << dump;
            const bool shown = dump.shows("Purchase complete!");
            auto& s = engine::SettingsStore::getInstance();
            s.resetForTests();
            ASSERT_TRUE(s.open((dir / "data").string()));
            const bool owned = s.getBoolForKey("gun_unlock_3");
            const int gold = s.getIntegerForKey("MyGold");
            s.resetForTests();
            EXPECT_TRUE(!shown || owned) << "the message was shown, so the rifle is the player's";
            EXPECT_EQ(gold + (owned ? 8000 : 0), kStartGold) << "paid exactly when owned";
            if (shown && !locked) ++shownRounds;
            EXPECT_FALSE(locked && shown) << "nothing reached the disk, so nothing is complete";
        }
    EXPECT_GT(shownRounds, 0) << "the message came within the frames the rounds stop at";
}
