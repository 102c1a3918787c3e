// The settings store meeting files it did not write itself: a store from a newer version, rows
// it cannot read, values outside the range of the type they are read as.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <string>

#include "StorageTestSupport.h"
#include "engine/storage/SettingsStore.h"
#include "support/ProcessReset.h"

using engine::SettingsStore;
using enginetest::LogCapture;
using enginetest::TempDir;

namespace {

class SettingsStoreReadingTest : public ::testing::Test {
protected:
    void SetUp() override { support::resetProcess(support::kSettings); }
    void TearDown() override { support::resetProcess(support::kSettings); }
    static SettingsStore& store() { return SettingsStore::getInstance(); }

    // A store of ours holding MyGold = 1234 and Music = true, closed.
    void writeStore() {
        ASSERT_TRUE(store().open(dir.path()));
        store().setIntegerForKey("MyGold", 1234);
        store().setBoolForKey("Music", true);
        store().close();
        store().resetForTests();
    }
    // Runs SQL on the store file as another program would.
    void sql(const std::string& statements) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
    }
    // The stored text of a row's type and value, "" when absent.
    std::string row(const std::string& key) {
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        if (sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT type, value FROM settings WHERE key = ?1", -1, &stmt, nullptr) ==
                SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + " " +
                      reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    }
    std::string file() const { return dir.file("settings.sqlite"); }
    bool anythingSetAside() const {
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().find("damaged") != std::string::npos) return true;
        return false;
    }

    TempDir dir;
};

}  // namespace

TEST_F(SettingsStoreReadingTest, AStoreFromANewerVersionIsReadAndLeftByteForByte) {
    writeStore();
    sql("PRAGMA user_version = 7; INSERT INTO settings VALUES('Skin', 'colour', '#ff8800');");
    const std::string before = enginetest::readBytes(file());
    {
        LogCapture log;
        ASSERT_TRUE(store().open(dir.path()));
        ASSERT_EQ(log.lines.size(), 2u);  // the skipped row and the newer version
        EXPECT_NE(log.lines[1].find("newer version"), std::string::npos) << log.lines[1];
    }
    EXPECT_TRUE(store().isReadOnly());
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 1234);  // the player's gold is still there
    EXPECT_TRUE(store().getBoolForKey("Music"));
    // Playing on changes the values in memory only.
    store().setIntegerForKey("MyGold", 99);
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 99);
    store().close();
    EXPECT_EQ(enginetest::readBytes(file()), before);
    EXPECT_FALSE(anythingSetAside());
    EXPECT_EQ(row("MyGold"), "int 1234");
}

TEST_F(SettingsStoreReadingTest, RowsThisVersionCannotReadAreSkippedAndKept) {
    writeStore();
    sql("INSERT INTO settings VALUES('Skin', 'colour', '#ff8800');"
        "INSERT INTO settings VALUES('Stars', 'int', 'three');"
        "INSERT INTO settings VALUES('Speed', 'float', x'00ff');");
    ASSERT_TRUE(store().open(dir.path()));
    EXPECT_FALSE(anythingSetAside());
    EXPECT_FALSE(store().isReadOnly());
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 1234);
    EXPECT_EQ(store().getIntegerForKey("Stars", -1), -1);  // skipped: reads as absent
    EXPECT_EQ(store().entries().size(), 2u);               // MyGold and Music
    store().setIntegerForKey("MyGold", 1300);
    store().close();
    EXPECT_EQ(row("MyGold"), "int 1300");
    EXPECT_EQ(row("Skin"), "colour #ff8800");
    EXPECT_EQ(row("Stars"), "int three");
}

TEST_F(SettingsStoreReadingTest, StoredValuesOutsideTheRangeReadAtItsEnds) {
    writeStore();
    sql("INSERT INTO settings VALUES('huge', 'float', 1e300);"
        "INSERT INTO settings VALUES('tiny', 'float', -1e300);"
        "INSERT INTO settings VALUES('wide', 'int', 9000000000);"
        "INSERT INTO settings VALUES('narrow', 'int', -9000000000);"
        "INSERT INTO settings VALUES('flag', 'bool', 5);");
    ASSERT_TRUE(store().open(dir.path()));
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
    };
    const Case cases[] = {
        {"huge", INT_MAX, 3.40282347e38f},
        {"tiny", INT_MIN, -3.40282347e38f},
        {"wide", INT_MAX, 9e9f},
        {"narrow", INT_MIN, -9e9f},
        {"flag", 1, 1.f},  // a stored bool reads 0 or 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store().getIntegerForKey(c.key), c.asInt);
        EXPECT_FLOAT_EQ(store().getFloatForKey(c.key), c.asFloat);
    }
    // The dump shows what is stored, not what a float makes of it.
    const auto entries = store().entries();
    const auto huge = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.key == "huge"; });
    ASSERT_NE(huge, entries.end());
    EXPECT_DOUBLE_EQ(huge->value.asDouble(), 1e300);
    store().setFloatForKey("nan", std::nanf(""));
    EXPECT_EQ(store().getIntegerForKey("nan"), 0);
}
