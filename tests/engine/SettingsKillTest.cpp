// A writer killed with SIGKILL at random moments never loses a flush the writer had
// committed, never leaves half a flush behind and never corrupts the store.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <thread>

#include "StorageTestSupport.h"
#include "engine/storage/SettingsStore.h"

using engine::SettingsStore;

namespace {

constexpr int kGroupKeys = 8;

std::string markKey(int64_t generation) { return "mark_" + std::to_string(generation); }

// The child: continues from the stored generation, and for each new one sets a
// group of keys that must always agree plus one key of its own, flushes, and
// reports the generation once the writer has committed it. Runs until killed.
[[noreturn]] void runWriter(const std::string& dir, int reportFd) {
    SettingsStore& s = SettingsStore::getInstance();
    s.resetForTests();
    if (!s.open(dir)) _exit(2);
    for (int64_t gen = s.getIntegerForKey("generation") + 1;; ++gen) {
        s.setIntegerForKey("generation", static_cast<int>(gen));
        for (int i = 0; i < kGroupKeys; ++i)
            s.setIntegerForKey("group_" + std::to_string(i), static_cast<int>(gen * 10 + i));
        s.setFloatForKey("half", static_cast<float>(gen) * 0.5f);
        s.setBoolForKey("odd", gen % 2 == 1);
        s.setIntegerForKey(markKey(gen), static_cast<int>(gen));
        if (!s.flush() || !s.waitForWriter()) _exit(3);
        if (write(reportFd, &gen, sizeof gen) != sizeof gen) _exit(4);
    }
}

// Kills and reaps the writer if a failed assertion leaves the round early.
struct WriterGuard {
    pid_t pid = -1;
    ~WriterGuard() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

TEST(SettingsKillTest, FlushedGenerationsSurviveSigkillAtRandomMoments) {
    enginetest::TempDir dir;
    SettingsStore& store = SettingsStore::getInstance();
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int64_t lastReported = 0;
    int roundsWithProgress = 0;
    const int rounds = 200;

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        store.resetForTests();  // no open connection may cross the fork
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runWriter(dir.path(), fds[1]);
        }
        WriterGuard guard{child};
        close(fds[1]);
        int64_t gen = 0;
        int64_t firstThisRound = 0;
        if (round % 2 == 1) {
            // Odd rounds wait for the first flush, so the kill lands amid flushes however slow the disk;
            // even rounds count from the fork and also hit the writer while it opens the store.
            ASSERT_EQ(read(fds[0], &gen, sizeof gen), static_cast<ssize_t>(sizeof gen));
            ASSERT_GT(gen, lastReported);
            firstThisRound = lastReported = gen;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        guard.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        // Every whole report in the pipe; a report cut short by the kill counts as not sent.
        while (read(fds[0], &gen, sizeof gen) == sizeof gen) {
            if (firstThisRound == 0) firstThisRound = gen;
            ASSERT_GT(gen, lastReported);
            lastReported = gen;
        }
        close(fds[0]);
        if (firstThisRound != 0) ++roundsWithProgress;

        enginetest::LogCapture log;
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        int64_t stored = store.getIntegerForKey("generation");
        // At most one flush beyond the last report: the one that committed just before the kill.
        ASSERT_GE(stored, lastReported);
        ASSERT_LE(stored, lastReported + 1);
        for (int i = 0; i < kGroupKeys; ++i) {
            int64_t expected = stored == 0 ? 0 : stored * 10 + i;  // 0: killed before the first flush
            ASSERT_EQ(store.getIntegerForKey("group_" + std::to_string(i)), expected) << "a flush was torn";
        }
        ASSERT_FLOAT_EQ(store.getFloatForKey("half"), static_cast<float>(stored) * 0.5f);
        ASSERT_EQ(store.getBoolForKey("odd"), stored % 2 == 1);
        for (int64_t g = 1; g <= stored; ++g)
            ASSERT_EQ(store.getIntegerForKey(markKey(g)), g) << "flush " << g << " lost";
        ASSERT_EQ(store.getIntegerForKey(markKey(stored + 1)), 0);
        lastReported = stored;  // the next writer continues from what is on disk
        store.close();
    }
    store.resetForTests();

    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() + "/settings.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
    // Every odd round flushed at least once before its kill.
    EXPECT_GE(roundsWithProgress, rounds / 2);
    EXPECT_GE(lastReported, rounds / 2);
}

}  // namespace
