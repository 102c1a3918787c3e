// A flush whose write fails keeps its keys: every later flush tries them again, even when
// nothing changed in between, until one of them reaches the disk.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "StorageTestSupport.h"
#include "SyncCountingVfs.h"
#include "engine/storage/SettingsStore.h"
#include "support/ProcessReset.h"

using engine::SettingsStore;
using enginetest::storedValue;
using enginetest::SyncCountingVfs;
using enginetest::TempDir;

namespace {

class SettingsRetryTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        support::resetProcess(support::kSettings);
        ASSERT_TRUE(store().open(dir.path()));
        store().setInlineWrites(GetParam());
    }
    void TearDown() override { support::resetProcess(support::kSettings); }
    static SettingsStore& store() { return SettingsStore::getInstance(); }
    // One flush as the game makes it, and whether it reached the disk.
    bool flushed() {
        const bool handed = store().flush();
        return store().waitForWriter() && handed;
    }

    // One flush and nothing else (the game does not wait for the writer): true once a commit of
    // it wrote keys to the file. The wait only keeps a lost flush from hanging the test.
    bool flushAlone() {
        std::mutex m;
        std::condition_variable cv;
        bool wrote = false;
        store().setFlushListener([&] {
            std::lock_guard<std::mutex> lock(m);
            wrote = true;
            cv.notify_all();
        });
        store().flush();
        std::unique_lock<std::mutex> lock(m);
        cv.wait_for(lock, std::chrono::seconds(10), [&] { return wrote; });
        const bool out = wrote;
        lock.unlock();
        store().waitForWriter();
        store().setFlushListener(nullptr);
        return out;
    }

    TempDir dir;
    enginetest::LogCapture log;  // the failed flushes log
    SyncCountingVfs vfs;         // declared last, so it goes first
};

TEST_P(SettingsRetryTest, AFailedFlushIsTriedAgainByEveryLaterFlushUntilItLands) {
    store().setIntegerForKey("MyGold", 1);
    ASSERT_TRUE(flushed());
    store().setIntegerForKey("MyGold", 777);
    vfs.failSyncs(true);
    EXPECT_FALSE(flushed());
    // Nothing changes from here on; the later flushes still carry the failed key.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const size_t before = vfs.eventCount();
        EXPECT_FALSE(flushed()) << "attempt " << attempt;
        EXPECT_GT(vfs.writesSince(before), 0) << "attempt " << attempt << ": the write was not tried again";
    }
    EXPECT_NE(storedValue(dir.file("settings.sqlite"), "MyGold"), std::optional<int64_t>(777));
    vfs.failSyncs(false);
    // The flush itself takes the failed key again (the writer's own later retry must not be
    // what saves it): it is a flush of its own, with a number a purchase could wait on.
    const uint64_t before = store().lastFlushId();
    EXPECT_TRUE(flushAlone()) << "the flush after the disk came back did not write the failed key";
    EXPECT_GT(store().lastFlushId(), before) << "a flush with nothing new did not take the failed key";
    EXPECT_EQ(storedValue(dir.file("settings.sqlite"), "MyGold"), std::optional<int64_t>(777));
    // Once it landed, a flush with nothing changed writes nothing.
    const size_t events = vfs.eventCount();
    EXPECT_TRUE(flushed());
    EXPECT_EQ(vfs.writesSince(events), 0);
}

INSTANTIATE_TEST_SUITE_P(Writers, SettingsRetryTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("Inline") : std::string("Thread");
});

}  // namespace
