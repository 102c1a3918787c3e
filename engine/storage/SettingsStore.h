// The game's persistent key-value settings: typed integers, bools and floats.
//
// Values live in memory; get/set never touch the disk, and neither does flush():
// it hands the keys changed since the last flush to the store's writer thread,
// which writes each flush, in order, in one SQLite transaction with
// synchronous=FULL. A flush is durable once the writer has committed it
// (waitForWriter() returns true): from then on its values survive a kill at any
// later moment, and a kill during a write loses at most the flushes not yet
// committed, each whole or not at all. Going to the background, exit and
// close() wait for the writer. The file is
// "settings.sqlite" in the data directory, readable with the sqlite3 shell:
//   CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value) WITHOUT ROWID
// with type 'int', 'bool' or 'float'; PRAGMA application_id marks it as ours.
// A file that is not SQLite, fails the quick check or is not a settings store
// of ours is renamed to "settings.sqlite.damaged-<N>" (never deleted), logged,
// and the store starts from defaults. A store that cannot be written (a
// read-only folder, a full disk, a lock) is left alone and read through a
// read-only connection, and the store runs in memory with its values; a
// folder or a device in the file's place is left alone too. A store with a
// newer schema version is read (the keys this version knows) and never
// written. Whenever progress cannot be saved, saveProblem() says why; a failed
// write keeps its keys and the writer tries them again by itself every
// kRetrySeconds until they are on disk (space came back) or the store closes,
// and allSaved() tells whether every key set so far is on disk.
// Rows this version cannot read are skipped and stay in the file. Absent keys
// read 0, false and 0.0; reading one type as another saturates at the ends of
// the type's range (NaN reads 0), and stored bools read 0 or 1.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class SettingType { Integer, Bool, Float };

// The name a type is stored and recorded under: "int", "bool" or "float".
const char* settingTypeName(SettingType type);
// The type stored under one of those names; false, and `type` untouched, for any other name.
bool settingTypeFromName(const std::string& name, SettingType& type);

// One key of the store as the state dump shows it.
struct SettingsEntry {
    std::string key;
    SettingType type = SettingType::Integer;
    Value value;  // Integer, Bool or Real
};

class SettingsStore {
public:
    static SettingsStore& getInstance();
    // How long the writer waits before it tries a failed write again on its own.
    static constexpr double kRetrySeconds = 1.0;

    // Loads (or creates) dataDir/settings.sqlite; a damaged file is set aside.
    // Keys set but not flushed before open() keep their new values and are
    // written by the next flush. Returns false when no file could be opened for
    // writing: the store then stays in memory, with the values of a file it
    // could still read, and saveProblem() says why.
    bool open(const std::string& dataDir);
    // Flushes, waits for the writer and closes the file; the values stay readable in memory.
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // Path of the open file, empty in memory mode.
    const std::string& path() const { return path_; }
    // True when open() found a store written by a newer version: its values were read, and the
    // store runs in memory so the file stays exactly as that version left it.
    bool isReadOnly() const { return readOnly_; }
    // Why progress cannot be saved, in a few words for the player ("the disk is full", "the
    // folder is read-only", ...); empty while saving works. Cleared by a write that succeeds.
    std::string saveProblem() const;
    // The folder open() was given (empty before the first open).
    const std::string& folder() const { return folder_; }
    // True when every key set so far is on disk: nothing waits for a flush, nothing handed to
    // the writer failed. False in memory mode once a key was set.
    bool allSaved() const;
    // The number of the last flush handed to the writer, and whether that flush (and every one
    // before it) is on disk: a purchase is reported done only once isSaved(its flush).
    uint64_t lastFlushId() const;
    bool isSaved(uint64_t flushId) const;

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.f) const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const {
        return getIntegerForKey(std::string(key), defaultValue);
    }
    bool getBoolForKey(const char* key, bool defaultValue = false) const {
        return getBoolForKey(std::string(key), defaultValue);
    }
    float getFloatForKey(const char* key, float defaultValue = 0.f) const {
        return getFloatForKey(std::string(key), defaultValue);
    }

    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setIntegerForKey(const char* key, int value) { setIntegerForKey(std::string(key), value); }
    void setBoolForKey(const char* key, bool value) { setBoolForKey(std::string(key), value); }
    void setFloatForKey(const char* key, float value) { setFloatForKey(std::string(key), value); }

    // Hands every changed key to the writer, to be committed in one durable transaction, and
    // returns at once (true); does nothing in memory mode. Keys of a write that failed are
    // written again with the next flush.
    bool flush();
    // Waits until the writer has committed every flush handed to it; true when all are on
    // disk (a failed write is tried once more first).
    bool waitForWriter();
    // Called after every commit that wrote keys to the file, on the thread that wrote them (the
    // browser build copies the file to IndexedDB from here); nullptr removes it.
    void setFlushListener(std::function<void()> listener) { flushListener_ = std::move(listener); }
    // Commits each flush on the caller's thread before flush() returns (false when the write
    // failed; its keys go with the next flush), for platforms without threads such as a page
    // in the browser. Off by default: the frame never waits on the disk.
    void setInlineWrites(bool inlineWrites);
    // Every flush waits until the writer has tried it (the writer still commits it, and still
    // retries a failed write by itself). For headless runs: what waits on the disk, such as a
    // purchase's message, then falls on the same step on every run of a script. Off by default.
    void setFlushWaits(bool waits);

    // Every key with its type and value, sorted by key.
    std::vector<SettingsEntry> entries() const;

    // Closes without flushing and forgets every value, the flush listener, the inline mode and
    // the waiting flushes (what was already flushed is written first).
    void resetForTests();

    ~SettingsStore();

private:
    struct Slot {
        SettingType type = SettingType::Integer;
        int64_t intValue = 0;   // Integer and Bool
        double floatValue = 0;  // Float
        bool dirty = false;
    };

    SettingsStore() = default;
    void set(const std::string& key, SettingType type, int64_t intValue, double floatValue);
    bool openFile(const std::string& path, std::string& problem, bool& damaged);
    bool openNewer(const std::string& path, int64_t version, std::string& problem);
    bool readWithoutWriting(const std::string& path, std::string& problem);
    void setProblem(const std::string& problem);
    bool loadRows(std::string& problem);
    void closeFile();
    void setAside(const std::string& path, const std::string& problem);

    // One key as a flush hands it to the writer.
    struct Change {
        std::string key;
        Slot slot;
    };
    void startWriter();
    void stopWriter();
    void writerLoop();
    // Writes the rows in one transaction (on the writer thread); false, with the reason for the
    // player in `problem`, when it failed.
    bool writeRows(const std::map<std::string, Slot>& rows, std::string& problem);

    std::map<std::string, Slot> slots_;
    // The writer and what it shares with the game's thread, under mutex_.
    std::thread writer_;
    bool inlineWrites_ = false;
    bool flushWaits_ = false;
    std::map<std::string, Slot> unwrittenInline_;  // inline mode: keys of a failed write
    mutable std::mutex mutex_;
    std::condition_variable wake_, written_;
    std::vector<Change> handed_;  // flushed, not yet taken by the writer
    uint64_t wanted_ = 0;         // flushes asked for
    uint64_t attempted_ = 0;      // flushes the writer has tried
    uint64_t committed_ = 0;      // the last flush on disk
    bool writeFailed_ = false;
    bool stopping_ = false;
    std::string problem_;                        // saveProblem()
    std::map<std::string, Slot> leftUnwritten_;  // what a stopped writer could not write
    std::string folder_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;
    bool readOnly_ = false;  // the open file came from a newer version: nothing is written to it
    std::function<void()> flushListener_;
};

}  // namespace engine
