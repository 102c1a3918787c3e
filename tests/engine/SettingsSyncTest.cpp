// The settings store's durability as the disk sees it: every flush the writer reports done has
// synced everything it wrote, and a flush whose sync fails is not reported durable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "SyncCountingVfs.h"
#include "engine/storage/SettingsStore.h"
#include "support/ProcessReset.h"

using engine::SettingsStore;
using enginetest::SyncCountingVfs;
using enginetest::TempDir;

namespace {

class SettingsSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        support::resetProcess(support::kSettings);
        ASSERT_TRUE(store().open(dir.path()));
    }
    void TearDown() override { support::resetProcess(support::kSettings); }
    static SettingsStore& store() { return SettingsStore::getInstance(); }

    TempDir dir;
    enginetest::LogCapture log;  // the failed flushes below log; keep it off the test output
    // Declared last, so it goes first: the store is closed by then in every test.
    SyncCountingVfs vfs;
};

TEST_F(SettingsSyncTest, EachFlushSyncsEverythingItWroteBeforeTheWriterReportsIt) {
    // Rounds of a battle's end: gold, stars, an unlock, a float.
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        store().setIntegerForKey("MyGold", 100 * round);
        store().setIntegerForKey("level_star_0_" + std::to_string(round), 3);
        store().setBoolForKey("level_unlock_0_" + std::to_string(round), true);
        store().setFloatForKey("item_level_4_1", 100.0f + round);
        const size_t before = vfs.eventCount();
        ASSERT_TRUE(store().flush());
        ASSERT_TRUE(store().waitForWriter());
        EXPECT_GT(vfs.writesSince(before), 0);
        EXPECT_GE(vfs.syncsSince(before, "-wal"), 1) << "the commit's log was never synced";
        EXPECT_EQ(vfs.unsyncedSince(before), std::vector<std::string>{});
    }
}

TEST_F(SettingsSyncTest, AFlushWithNothingChangedTouchesNoFile) {
    store().setIntegerForKey("MyGold", 5);
    ASSERT_TRUE(store().flush());
    ASSERT_TRUE(store().waitForWriter());
    const size_t before = vfs.eventCount();
    EXPECT_TRUE(store().flush());
    EXPECT_TRUE(store().waitForWriter());
    EXPECT_EQ(vfs.writesSince(before), 0);
}

TEST_F(SettingsSyncTest, AFlushWhoseSyncFailsIsNotDurableAndTheNextOneWritesItsKeys) {
    store().setIntegerForKey("MyGold", 1);
    ASSERT_TRUE(store().flush());
    ASSERT_TRUE(store().waitForWriter());
    store().setIntegerForKey("MyGold", 777);
    store().setBoolForKey("gun_unlock_5", true);
    vfs.failSyncs(true);
    EXPECT_TRUE(store().flush());  // handed over; the writer's sync is what fails
    EXPECT_FALSE(store().waitForWriter());
    vfs.failSyncs(false);
    const size_t before = vfs.eventCount();
    ASSERT_TRUE(store().flush());
    ASSERT_TRUE(store().waitForWriter());
    EXPECT_GT(vfs.writesSince(before), 0);  // the keys were still waiting
    EXPECT_EQ(vfs.unsyncedSince(before), std::vector<std::string>{});
    store().close();
    store().resetForTests();
    ASSERT_TRUE(store().open(dir.path()));
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 777);
    EXPECT_TRUE(store().getBoolForKey("gun_unlock_5"));
}

}  // namespace
