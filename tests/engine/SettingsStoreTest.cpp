// The settings store: values across processes and reopenings, absent keys,
// reading one type as another, and damaged files being set aside.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "StorageTestSupport.h"
#include "engine/storage/SettingsStore.h"
#include "support/ProcessReset.h"

using engine::SettingsStore;
using engine::SettingType;
using enginetest::LogCapture;
using enginetest::storedValue;
using enginetest::TempDir;

namespace {

// Drives the process-wide settings store through its public calls and checks it from three sides:
// the getters, reads of settings.sqlite made outside the store, and the lines it logs. The store
// is a singleton, so each test starts and ends with a process reset, and a restart is imitated by
// resetForTests() followed by open() on the same directory. Values travel from a setter into
// memory, then by flush() to a writer thread, then to disk. A test that inspects the file
// therefore waits for the writer or closes first, unless it has switched to inline writes or
// waiting flushes.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { support::resetProcess(support::kSettings); }
    void TearDown() override { support::resetProcess(support::kSettings); }
    static SettingsStore& store() { return SettingsStore::getInstance(); }

    // Files in the data directory whose names start with prefix.
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            std::string name = e.path().filename().string();
            // rfind() with start position 0 can match only at the very beginning, so "settings"
            // accepts "settings.sqlite" but not "old-settings".
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        // directory_iterator gives names in no particular order; sorting lets callers compare the
        // result with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // googletest builds a new fixture object for each test, so no test sees another's files.
    // TearDown() runs before members are destroyed, which means the store is reset while this
    // object still exists.
    TempDir dir;
};

TEST_F(SettingsStoreTest, ValuesWrittenByAnotherProcessAreReadBack) {
    // The child works on its own copy of memory, so the parent can learn the values only from the
    // file. The fork comes before the parent's open(): an SQLite connection must not be carried
    // across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore& s = SettingsStore::getInstance();
        s.resetForTests();
        // The child gathers its result in ok instead of using ASSERT macros. A fatal assertion
        // would return from the test body and let the child carry on with the rest of the test
        // program.
        bool ok = s.open(dir.path());
        s.setIntegerForKey("MyGold", 12345);
        s.setBoolForKey("MusicIsOpenBool", true);
        s.setFloatForKey("item_level_2_2", 31.5f);
        s.setIntegerForKey(std::string("level_star_0_3"), -2);
        ok = ok && s.flush() && s.waitForWriter();
        // _exit() also skips destructors and exit handlers, so the child does not tear down its
        // copies of dir and the test framework.
        _exit(ok ? 0 : 1);  // no close(): only a flush the writer has committed is durable
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only after a normal exit, hence the WIFEXITED test in front of it.
    // A child killed by a signal fails here too.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ASSERT_TRUE(store().open(dir.path()));
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 12345);
    EXPECT_TRUE(store().getBoolForKey("MusicIsOpenBool"));
    EXPECT_FLOAT_EQ(store().getFloatForKey("item_level_2_2"), 31.5f);
    EXPECT_EQ(store().getIntegerForKey("level_star_0_3"), -2);
}

TEST_F(SettingsStoreTest, OnlyFlushedValuesSurviveAReopen) {
    ASSERT_TRUE(store().open(dir.path()));
    store().setIntegerForKey("kept", 7);
    // There is no waitForWriter() here, so reading 7 after the reopen also depends on
    // resetForTests() letting a flush that was already handed over reach the file.
    store().flush();
    store().setIntegerForKey("kept", 8);  // changed after the flush
    store().setIntegerForKey("unflushed", 9);
    store().resetForTests();  // like a crash: nothing more is written

    ASSERT_TRUE(store().open(dir.path()));
    EXPECT_EQ(store().getIntegerForKey("kept"), 7);
    EXPECT_EQ(store().getIntegerForKey("unflushed"), 0);
    // A getter returning 0 cannot tell an absent key from a stored zero. The count of one shows
    // that "unflushed" never reached the file.
    EXPECT_EQ(store().entries().size(), 1u);
}

// The browser build copies the file to IndexedDB from the listener, so it must hear exactly the
// flushes that wrote keys to the file.
TEST_F(SettingsStoreTest, TheFlushListenerHearsEveryFlushThatWroteKeys) {
    std::atomic<int> heard{0};  // the writer thread calls it
    store().setFlushListener([&] { ++heard; });
    store().setIntegerForKey("MyGold", 5);
    store().flush();  // no file yet: nothing is written
    // The key set before open() is not lost by this flush. It stays pending, and the first flush
    // after open() writes it, which is the single call counted below.
    EXPECT_EQ(heard, 0);
    ASSERT_TRUE(store().open(dir.path()));
    store().flush();  // the key set before open()
    ASSERT_TRUE(store().waitForWriter());
    EXPECT_EQ(heard, 1);
    store().flush();  // nothing changed since
    ASSERT_TRUE(store().waitForWriter());
    EXPECT_EQ(heard, 1);
    store().setBoolForKey("MusicIsOpenBool", false);
    store().close();  // closing flushes
    // The count is read without waitForWriter(), so close() has to return only after the write and
    // its listener call are finished.
    EXPECT_EQ(heard, 2);
    // With the listener removed, the flush below still writes a changed key, but the count has to
    // stay at 2.
    store().setFlushListener(nullptr);
    ASSERT_TRUE(store().open(dir.path()));
    store().setIntegerForKey("MyGold", 6);
    store().flush();
    ASSERT_TRUE(store().waitForWriter());
    EXPECT_EQ(heard, 2);
}

TEST_F(SettingsStoreTest, CloseFlushesAndValuesStayReadable) {
    ASSERT_TRUE(store().open(dir.path()));
    store().setFloatForKey("item_level_3_2", 2.2f);
    store().setBoolForKey("IsFirstLogin", false);  // a written false is a stored key, not an absent one
    store().close();
    // Closing ends the link to the file, not the values in memory, so the getter on the next line
    // still answers.
    EXPECT_FALSE(store().isOpen());
    EXPECT_FLOAT_EQ(store().getFloatForKey("item_level_3_2"), 2.2f);

    // Drops the values held in memory, so that the reads after the reopen come from the file.
    store().resetForTests();
    ASSERT_TRUE(store().open(dir.path()));
    EXPECT_FLOAT_EQ(store().getFloatForKey("item_level_3_2"), 2.2f);
    auto entries = store().entries();
    ASSERT_EQ(entries.size(), 2u);
    // Entries are sorted by byte value, and an upper-case "I" comes before a lower-case "i", so
    // "IsFirstLogin" precedes "item_level_3_2".
    EXPECT_EQ(entries[0].key, "IsFirstLogin");
    EXPECT_EQ(entries[0].type, SettingType::Bool);
    EXPECT_FALSE(entries[0].value.asBool());
}

TEST_F(SettingsStoreTest, AbsentKeysReadZeroFalseAndZeroOrTheDefault) {
    ASSERT_TRUE(store().open(dir.path()));
    EXPECT_EQ(store().getIntegerForKey("SelectLevel"), 0);
    EXPECT_FALSE(store().getBoolForKey("IsFirstLogin"));
    EXPECT_EQ(store().getFloatForKey("item_level_1_1"), 0.f);
    // The second argument is returned because the key is absent. The earlier reads of the same
    // keys without a default must not have stored a zero that would now win over the 4.
    EXPECT_EQ(store().getIntegerForKey("SelectLevel", 4), 4);
    EXPECT_TRUE(store().getBoolForKey("IsFirstLogin", true));
    EXPECT_EQ(store().getFloatForKey("item_level_1_1", 1.5f), 1.5f);
    EXPECT_TRUE(store().entries().empty());  // reading creates no key
}

TEST_F(SettingsStoreTest, ReadingAnotherTypeConvertsNumerically) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing; the
        // store comes in as an argument.
        void (*write)(SettingsStore&);
        int asInt;
        bool asBool;
        float asFloat;
    };
    // Float to int cuts toward zero: 31.5 gives 31 and -2.7 gives -2, not -3. Bool asks whether
    // the stored number is nonzero and does not go through the int, so 0.25 reads as int 0 and yet
    // as true. In the last case the int write replaces both the type and the value, leaving
    // nothing of 9.5.
    const Case cases[] = {
        {"int 3", [](SettingsStore& s) { s.setIntegerForKey("k", 3); }, 3, true, 3.f},
        {"int 0", [](SettingsStore& s) { s.setIntegerForKey("k", 0); }, 0, false, 0.f},
        {"int -5", [](SettingsStore& s) { s.setIntegerForKey("k", -5); }, -5, true, -5.f},
        {"bool true", [](SettingsStore& s) { s.setBoolForKey("k", true); }, 1, true, 1.f},
        {"bool false", [](SettingsStore& s) { s.setBoolForKey("k", false); }, 0, false, 0.f},
        {"float 31.5", [](SettingsStore& s) { s.setFloatForKey("k", 31.5f); }, 31, true, 31.5f},
        {"float -2.7", [](SettingsStore& s) { s.setFloatForKey("k", -2.7f); }, -2, true, -2.7f},
        {"float 0.25", [](SettingsStore& s) { s.setFloatForKey("k", 0.25f); }, 0, true, 0.25f},
        {"float then int",
         [](SettingsStore& s) {
             s.setFloatForKey("k", 9.5f);
             s.setIntegerForKey("k", 4);
         },
         4, true, 4.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In memory, and again after a round trip through the file.
        for (int pass = 0; pass < 2; ++pass) {
            store().resetForTests();
            if (pass == 1) {
                // A directory of its own for each case keeps the "k" written by one case out of
                // the file that the next one opens.
                TempDir fresh;
                ASSERT_TRUE(store().open(fresh.path()));
                c.write(store());
                store().close();
                // Without this reset the getters could answer from the values just set, and the
                // second pass would prove nothing about the file.
                store().resetForTests();
                ASSERT_TRUE(store().open(fresh.path()));
            } else {
                c.write(store());
            }
            EXPECT_EQ(store().getIntegerForKey("k"), c.asInt);
            EXPECT_EQ(store().getBoolForKey("k"), c.asBool);
            EXPECT_FLOAT_EQ(store().getFloatForKey("k"), c.asFloat);
            store().resetForTests();
        }
    }
}

TEST_F(SettingsStoreTest, WithoutOpenTheStoreWorksInMemoryAndWritesNothing) {
    EXPECT_FALSE(store().isOpen());
    store().setIntegerForKey("MyGold", 50);
    // Having no file is a normal state and not a failed save, so flush() reports success.
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 50);
    EXPECT_TRUE(filesStartingWith("settings").empty());
}

TEST_F(SettingsStoreTest, EntriesListEveryKeySortedWithItsType) {
    // The keys are set in the order b, c, a and expected as a, b, c, so the listing order comes
    // from the keys and not from insertion. No open() is needed, as entries() also lists what is
    // only in memory.
    store().setIntegerForKey("b_int", 2);
    store().setFloatForKey("c_float", 2.2f);
    store().setBoolForKey("a_bool", true);
    auto entries = store().entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a_bool");
    EXPECT_EQ(entries[0].type, SettingType::Bool);
    EXPECT_EQ(entries[0].value, engine::Value(true));
    EXPECT_EQ(entries[1].key, "b_int");
    EXPECT_EQ(entries[1].type, SettingType::Integer);
    EXPECT_EQ(entries[1].value, engine::Value(2));
    EXPECT_EQ(entries[2].key, "c_float");
    EXPECT_EQ(entries[2].type, SettingType::Float);
    // Widened to double, 2.2f is about 2.2000000477; the text has to be the shortest form that
    // still names the float.
    EXPECT_EQ(entries[2].value.asString(), "2.2");  // the float as written, not its double expansion
}

// Builds a real store with enough keys to span several pages, then closes it.
void writeRealStore(const std::string& dirPath) {
    SettingsStore& s = SettingsStore::getInstance();
    s.resetForTests();
    // An ASSERT in a helper returns from the helper only, so the calling test goes on after a
    // failure here.
    ASSERT_TRUE(s.open(dirPath));
    // The key prefix has 40 characters, so 400 keys hold over 16000 bytes of key text alone. That
    // puts the file well above the 8192 bytes that the truncation case demands.
    for (int i = 0; i < 400; ++i) s.setIntegerForKey("a_fairly_long_key_name_for_page_filling_" + std::to_string(i), i);
    // Callers cut up settings.sqlite right afterwards, so the rows must be in that file itself and
    // not just in a log next to it. Closing the store brings them there.
    s.close();
    s.resetForTests();
}

// This is a perfectly valid database, so SQLite opens it without an error. Only the store's own
// checks can tell that it belongs to someone else.
void writeForeignSqlite(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(
                  db, "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users(name) VALUES('ann');",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Our own table layout but without our marks: another program's file that happens to look alike.
void writeLookalikeSqlite(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value); INSERT INTO settings "
                           "VALUES('MyGold','int',5);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Our marks (application id and schema version) on a file without the settings table.
void writeMarkedWithoutTable(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA application_id=1212957745; PRAGMA user_version=1; CREATE TABLE notes(text);"
                           " INSERT INTO notes VALUES('kept');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(SettingsStoreTest, DamagedFilesAreSetAsideWithTheirBytesAndTheStoreStartsFromDefaults) {
    struct Case {
        const char* what;
        // The directory is passed along with the file because the truncation cases first create a
        // real store, and the store is opened by directory.
        void (*make)(const std::string& dirPath, const std::string& file);
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string&, const std::string& f) {
             std::string junk;
             // The formula gives the same bytes on every run: 0, then 7919 % 251 = 138, then 25.
             // The leading zero already rules out an SQLite header, which starts with readable
             // text.
             for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>((i * 7919) % 251));
             enginetest::writeBytes(f, junk);
         }},
        {"text file", [](const std::string&, const std::string& f) { enginetest::writeBytes(f, "MyGold=100\n"); }},
        {"truncated real store",
         [](const std::string& d, const std::string& f) {
             writeRealStore(d);
             std::string bytes = enginetest::readBytes(f);
             // With more than 8192 bytes, the half that is kept is still over 4096. The 100-byte
             // header is therefore intact, and the damage lies in the missing pages.
             ASSERT_GT(bytes.size(), 8192u);
             enginetest::writeBytes(f, bytes.substr(0, bytes.size() / 2));
         }},
        {"truncated header",
         [](const std::string& d, const std::string& f) {
             writeRealStore(d);
             // Sixty bytes keep the 16-byte signature at the start but cut the 100-byte header
             // short, so the file looks like SQLite only at first glance.
             enginetest::writeBytes(f, enginetest::readBytes(f).substr(0, 60));
         }},
        {"foreign schema", [](const std::string&, const std::string& f) { writeForeignSqlite(f); }},
        {"lookalike without our marks", [](const std::string&, const std::string& f) { writeLookalikeSqlite(f); }},
        {"our marks without the settings table",
         [](const std::string&, const std::string& f) { writeMarkedWithoutTable(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own directory, so the number in the set-aside name starts at 1 again.
        TempDir d;
        std::string file = d.file("settings.sqlite");
        c.make(d.path(), file);
        // Taken before open() touches the file, to show later that the damaged file was moved with
        // its bytes unchanged. The helpers' own assertions do not stop this test, so the emptiness
        // check also catches a file that was not made.
        std::string original = enginetest::readBytes(file);
        ASSERT_FALSE(original.empty());

        store().resetForTests();
        {
            LogCapture log;
            ASSERT_TRUE(store().open(d.path()));
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find("settings.sqlite.damaged-1"), std::string::npos) << log.lines[0];
        }
        EXPECT_EQ(enginetest::readBytes(file + ".damaged-1"), original);
        EXPECT_TRUE(store().entries().empty());
        EXPECT_EQ(store().getIntegerForKey("MyGold"), 0);

        // The new file is a working store.
        store().setIntegerForKey("MyGold", 77);
        ASSERT_TRUE(store().flush());
        store().resetForTests();
        // Silence on the second open shows that the store recognises the replacement file it made.
        // A file without the right marks would be set aside again with another log line.
        LogCapture quiet;
        ASSERT_TRUE(store().open(d.path()));
        EXPECT_TRUE(quiet.lines.empty());
        EXPECT_EQ(store().getIntegerForKey("MyGold"), 77);
        store().resetForTests();
    }
}

TEST_F(SettingsStoreTest, ASecondDamagedFileGetsTheNextNumberAndTheFirstIsKept) {
    LogCapture log;
    std::string file = dir.file("settings.sqlite");
    enginetest::writeBytes(file, "first broken file, long enough to not be empty");
    ASSERT_TRUE(store().open(dir.path()));
    store().resetForTests();
    // Overwrites the fresh store that the first open() created under the same name. The name
    // ending in damaged-1 is taken by now, so this file must go to damaged-2 and not replace the
    // earlier one.
    enginetest::writeBytes(file, "second broken file");
    ASSERT_TRUE(store().open(dir.path()));
    store().resetForTests();

    EXPECT_EQ(enginetest::readBytes(file + ".damaged-1"), "first broken file, long enough to not be empty");
    EXPECT_EQ(enginetest::readBytes(file + ".damaged-2"), "second broken file");
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(SettingsStoreTest, ADamagedFilesLogAndJournalGoAsideWithIt) {
    // Left in place they would be replayed into the fresh store.
    std::string file = dir.file("settings.sqlite");
    enginetest::writeBytes(file, "not a database at all, but long enough to look like something");
    enginetest::writeBytes(file + "-wal", "old log");
    enginetest::writeBytes(file + "-journal", "old journal");
    LogCapture log;
    ASSERT_TRUE(store().open(dir.path()));
    // The suffix follows the number because SQLite finds a log by adding "-wal" to the full
    // database name. The set-aside database and its log thus still belong together.
    EXPECT_EQ(enginetest::readBytes(file + ".damaged-1-wal"), "old log");
    EXPECT_EQ(enginetest::readBytes(file + ".damaged-1-journal"), "old journal");
    EXPECT_FALSE(std::filesystem::exists(file + "-journal"));
    // The fresh store may have a log of its own under this name by now, so the test compares the
    // content and does not demand that the file be absent.
    EXPECT_NE(enginetest::readBytes(file + "-wal"), "old log");
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(SettingsStoreTest, ALockedStoreIsNotMistakenForADamagedOne) {
    ASSERT_TRUE(store().open(dir.path()));
    store().setIntegerForKey("MyGold", 900);
    store().close();
    store().resetForTests();

    // Another program holds the file exclusively.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("settings.sqlite").c_str(), &holder), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets other connections read. Setting
    // locking_mode=EXCLUSIVE before this connection first reads the file is what keeps them out.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture log;
        // A lock is a passing condition and says nothing about the content. Setting the file aside
        // here would make the saved 900 vanish from the player's view.
        EXPECT_FALSE(store().open(dir.path()));
        EXPECT_FALSE(store().isOpen());
        EXPECT_EQ(log.lines.size(), 1u);
    }
    EXPECT_EQ(filesStartingWith("settings.sqlite.damaged"), std::vector<std::string>{});
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode the COMMIT does not give up the file lock; closing the connection
    // does, so this must come before the store opens again.
    sqlite3_close(holder);

    store().resetForTests();
    ASSERT_TRUE(store().open(dir.path()));
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 900);
}

TEST_F(SettingsStoreTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    // SQLite treats a file of zero bytes as a new, empty database, and the store has to agree
    // without logging anything.
    enginetest::writeBytes(dir.file("settings.sqlite"), "");
    LogCapture log;
    ASSERT_TRUE(store().open(dir.path()));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(filesStartingWith("settings.sqlite.damaged"), std::vector<std::string>{});
}

TEST_F(SettingsStoreTest, OpenCreatesAMissingDataDirectory) {
    // Neither "a" nor "a/b" exists yet, so open() has to create more than one level.
    std::string nested = dir.file("a/b");
    ASSERT_TRUE(store().open(nested));
    store().setIntegerForKey("x", 1);
    ASSERT_TRUE(store().flush());
    EXPECT_TRUE(std::filesystem::is_regular_file(nested + "/settings.sqlite"));
}

}  // namespace

// The frame that flushes never waits on the disk: with another program holding the file's
// write lock, flush() still hands its keys over and succeeds; they land once the lock goes.
TEST_F(SettingsStoreTest, FlushHandsItsKeysToTheWriterAndDoesNotWaitForTheDisk) {
    ASSERT_TRUE(store().open(dir.path()));
    store().setIntegerForKey("MyGold", 1);
    ASSERT_TRUE(store().flush());
    // Lets the writer finish before the lock is taken, so that the flush made under the lock is
    // the only one it delays.
    ASSERT_TRUE(store().waitForWriter());

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("settings.sqlite").c_str(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock straight away without changing anything, so the
    // writer's commit is held up while the file stays otherwise untouched.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store().setIntegerForKey("MyGold", 2);
    store().setIntegerForKey("SelectLevel", 5);
    EXPECT_TRUE(store().flush());
    // The lock goes right after flush() has returned, while the writer can still get its turn, so
    // the wait below succeeds. AFailedWriteIsTriedAgainByItselfUntilItIsOnDisk covers a lock that
    // lasts longer.
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    EXPECT_TRUE(store().waitForWriter());
    EXPECT_EQ(storedValue(dir.file("settings.sqlite"), "MyGold"), std::optional<int64_t>(2));
    EXPECT_EQ(storedValue(dir.file("settings.sqlite"), "SelectLevel"), std::optional<int64_t>(5));
}

// Flushes land in the order they were made: the last value of a key wins, a key flushed
// once keeps its value, and close() leaves nothing behind in the writer.
TEST_F(SettingsStoreTest, ManyFlushesLandInOrderAndCloseWaitsForThem) {
    ASSERT_TRUE(store().open(dir.path()));
    for (int i = 1; i <= 200; ++i) {
        store().setIntegerForKey("counter", i);
        // Each of at_50, at_100, at_150 and at_200 is part of a single flush. A writer that merges
        // waiting flushes must join their keys; keeping just the newest batch would lose these.
        if (i % 50 == 0) store().setIntegerForKey("at_" + std::to_string(i), i);
        ASSERT_TRUE(store().flush());
    }
    store().setIntegerForKey("unflushed_until_close", 9);
    store().close();
    const std::string file = dir.file("settings.sqlite");
    EXPECT_EQ(storedValue(file, "counter"), std::optional<int64_t>(200));
    for (int i : {50, 100, 150, 200})
        EXPECT_EQ(storedValue(file, ("at_" + std::to_string(i)).c_str()), std::optional<int64_t>(i));
    EXPECT_EQ(storedValue(file, "unflushed_until_close"), std::optional<int64_t>(9));
}

// Where there are no threads (a page in the browser) each flush commits before it returns, and
// the listener runs on the caller's thread right after the commit.
TEST_F(SettingsStoreTest, InlineWritesCommitEachFlushBeforeItReturns) {
    store().setInlineWrites(true);
    ASSERT_TRUE(store().open(dir.path()));
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::optional<int64_t>> seenByListener;
    bool onCaller = true;
    store().setFlushListener([&] {
        onCaller = onCaller && std::this_thread::get_id() == caller;
        // Reading through a separate connection sees committed data only, so finding the new value
        // here proves that the commit came before the call.
        seenByListener.push_back(storedValue(dir.file("settings.sqlite"), "MyGold"));
    });
    for (int gold : {10, 20}) {
        store().setIntegerForKey("MyGold", gold);
        ASSERT_TRUE(store().flush());
        // no waiting: another connection already reads the value
        EXPECT_EQ(storedValue(dir.file("settings.sqlite"), "MyGold"), std::optional<int64_t>(gold));
    }
    EXPECT_TRUE(onCaller);
    // Exactly one call for each flush, and each saw the value of its own flush: 10 first, then 20.
    EXPECT_EQ(seenByListener, (std::vector<std::optional<int64_t>>{10, 20}));
    EXPECT_TRUE(store().flush());  // nothing changed: no write, no call
    EXPECT_EQ(seenByListener.size(), 2u);
    EXPECT_TRUE(store().waitForWriter());
}

// A headless run's flushes wait for the writer, so what waits on the disk (a purchase's message)
// shows on the same step on every run; the writer thread still does the writing.
TEST_F(SettingsStoreTest, WaitingFlushesReturnWithTheirKeysOnDisk) {
    store().setFlushWaits(true);
    ASSERT_TRUE(store().open(dir.path()));
    const std::thread::id caller = std::this_thread::get_id();
    bool onWriter = true;
    store().setFlushListener([&] { onWriter = onWriter && std::this_thread::get_id() != caller; });
    for (int gold : {10, 20, 30}) {
        store().setIntegerForKey("MyGold", gold);
        ASSERT_TRUE(store().flush());
        // The id is asked about directly after flush(), with no waitForWriter(), since the waiting
        // is now part of flush() itself.
        EXPECT_TRUE(store().isSaved(store().lastFlushId())) << "gold " << gold;
        EXPECT_EQ(storedValue(dir.file("settings.sqlite"), "MyGold"), std::optional<int64_t>(gold));
    }
    EXPECT_TRUE(onWriter);
}

// ---- saving that does not work ---------------------------------------------------------------

TEST_F(SettingsStoreTest, AFolderOrADeviceInTheFilesPlaceIsLeftAloneAndNothingIsSaved) {
    struct Case {
        const char* what;
        void (*make)(const std::string& file);
        // Compared as a whole with saveProblem(), so the wording of the store's message is fixed
        // by this table.
        const char* problem;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& f) { std::filesystem::create_directories(f + "/inside"); },
         "settings.sqlite is a folder"},
        {"a link to /dev/null", [](const std::string& f) { std::filesystem::create_symlink("/dev/null", f); },
         "settings.sqlite is not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        c.make(d.file("settings.sqlite"));
        store().resetForTests();
        LogCapture log;
        EXPECT_FALSE(store().open(d.path()));
        EXPECT_EQ(store().saveProblem(), c.problem);
        EXPECT_EQ(log.lines.size(), 1u);
        // A failed open() alone does not count as unsaved data; that starts with the first value
        // that cannot be written.
        EXPECT_TRUE(store().allSaved()) << "nothing set yet";
        store().setIntegerForKey("MyGold", 5);
        store().flush();
        EXPECT_FALSE(store().allSaved());
        EXPECT_FALSE(store().isSaved(store().lastFlushId()));
        EXPECT_TRUE(std::filesystem::exists(d.file("settings.sqlite")));
        EXPECT_EQ(filesStartingWith("settings.sqlite.damaged"), std::vector<std::string>{});
    }
}

TEST_F(SettingsStoreTest, ALockedStoreIsReadAndSaysNothingIsSaved) {
    ASSERT_TRUE(store().open(dir.path()));
    store().setIntegerForKey("MyGold", 900);
    store().close();
    store().resetForTests();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("settings.sqlite").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    LogCapture log;
    EXPECT_FALSE(store().open(dir.path()));
    // resetForTests() emptied the memory before the lock was taken, so 900 can only come from the
    // file. A false result from open() means here that saving does not work, not that there is
    // nothing to read.
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 900) << "what the file holds is shown, not defaults";
    EXPECT_FALSE(store().saveProblem().empty());
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

TEST_F(SettingsStoreTest, AFailedWriteIsTriedAgainByItselfUntilItIsOnDisk) {
    ASSERT_TRUE(store().open(dir.path()));
    store().setIntegerForKey("MyGold", 1);
    ASSERT_TRUE(store().flush());
    ASSERT_TRUE(store().waitForWriter());
    // Another program holds the write lock longer than the writer waits for it.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("settings.sqlite").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    store().setIntegerForKey("MyGold", 2);
    ASSERT_TRUE(store().flush());
    // Taken right after the flush, so the later isSaved() calls ask about this flush in
    // particular.
    const uint64_t purchase = store().lastFlushId();
    // The wait ends with false once the write has failed; it does not last until a retry succeeds,
    // which could not happen while this test holds the lock.
    EXPECT_FALSE(store().waitForWriter());
    EXPECT_FALSE(store().isSaved(purchase));
    EXPECT_FALSE(store().allSaved());
    EXPECT_EQ(store().saveProblem(), "database is locked");
    // The lock goes; no flush follows, and the writer's own next try saves the key.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    bool saved = false;
    // Polls for up to 200 times 25 ms, about 5 seconds, and stops at the first success. Calling
    // flush() or waitForWriter() here would hide whether the writer retries by itself.
    for (int i = 0; i < 200 && !saved; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        saved = store().isSaved(purchase);
    }
    EXPECT_TRUE(saved);
    EXPECT_TRUE(store().allSaved());
    // The problem text describes the current state, so a successful retry has to clear it.
    EXPECT_EQ(store().saveProblem(), "");
    sqlite3_close(holder);
    EXPECT_EQ(storedValue(dir.file("settings.sqlite"), "MyGold"), std::optional<int64_t>(2));
}

TEST_F(SettingsStoreTest, WhatAClosingWriterCouldNotWriteGoesWithTheNextOpen) {
    ASSERT_TRUE(store().open(dir.path()));
    store().setIntegerForKey("MyGold", 1);
    ASSERT_TRUE(store().flush());
    ASSERT_TRUE(store().waitForWriter());
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("settings.sqlite").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    store().setIntegerForKey("MyGold", 3);
    // close() returns even though the lock is still held, and the unsaved 3 stays in memory for
    // the next open().
    store().close();
    EXPECT_FALSE(store().allSaved()) << "the close could not write";
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // There is deliberately no resetForTests() before this open(). The file still holds 1, so
    // loading it must not overwrite the pending 3.
    ASSERT_TRUE(store().open(dir.path()));
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 3);
    store().close();
    EXPECT_TRUE(store().allSaved());
    // This time the memory is dropped, so the final 3 shows that the carried-over key really
    // reached the file.
    store().resetForTests();
    ASSERT_TRUE(store().open(dir.path()));
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 3);
}
