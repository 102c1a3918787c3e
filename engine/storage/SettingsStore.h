// The game's persistent key-value settings: typed integers, bools and floats.
//
// Values live in memory; get/set never touch the disk. flush() writes the keys
// changed since the last flush in one SQLite transaction with synchronous=FULL,
// so once flush() has returned its values survive a kill at any later moment,
// and a kill during a flush loses at most that flush. The file is
// "settings.sqlite" in the data directory, readable with the sqlite3 shell:
//   CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value) WITHOUT ROWID
// with type 'int', 'bool' or 'float'; PRAGMA application_id marks it as ours.
// A file that is not SQLite, fails the quick check or is not a settings store
// of ours is renamed to "settings.sqlite.damaged-<N>" (never deleted), logged,
// and the store starts from defaults; a file that is merely locked or
// unreadable is left alone and the store runs in memory. A store with a newer
// schema version is read (the keys this version knows) and never written.
// Rows this version cannot read are skipped and stay in the file. Absent keys
// read 0, false and 0.0; reading one type as another saturates at the ends of
// the type's range (NaN reads 0), and stored bools read 0 or 1.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class SettingType { Integer, Bool, Float };

// One key of the store as the state dump shows it.
struct SettingsEntry {
    std::string key;
    SettingType type = SettingType::Integer;
    Value value;  // Integer, Bool or Real
};

class SettingsStore {
public:
    static SettingsStore& getInstance();

    // Loads (or creates) dataDir/settings.sqlite; a damaged file is set aside.
    // Keys set but not flushed before open() keep their new values and are
    // written by the next flush. Returns false when no file could be used
    // (the store then stays in memory).
    bool open(const std::string& dataDir);
    // Flushes and closes the file; the values stay readable in memory.
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // Path of the open file, empty in memory mode.
    const std::string& path() const { return path_; }
    // True when open() found a store written by a newer version: its values were read, and the
    // store runs in memory so the file stays exactly as that version left it.
    bool isReadOnly() const { return readOnly_; }

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.f) const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const { return getIntegerForKey(std::string(key), defaultValue); }
    bool getBoolForKey(const char* key, bool defaultValue = false) const { return getBoolForKey(std::string(key), defaultValue); }
    float getFloatForKey(const char* key, float defaultValue = 0.f) const { return getFloatForKey(std::string(key), defaultValue); }

    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setIntegerForKey(const char* key, int value) { setIntegerForKey(std::string(key), value); }
    void setBoolForKey(const char* key, bool value) { setBoolForKey(std::string(key), value); }
    void setFloatForKey(const char* key, float value) { setFloatForKey(std::string(key), value); }

    // Commits every changed key in one durable transaction; does nothing in memory mode.
    // Returns false when the write failed (the keys stay marked for the next flush).
    bool flush();
    // Called after every flush that wrote keys to the file (the browser build copies the file
    // to IndexedDB from here); nullptr removes it.
    void setFlushListener(std::function<void()> listener) { flushListener_ = std::move(listener); }

    // Every key with its type and value, sorted by key.
    std::vector<SettingsEntry> entries() const;

    // Closes without flushing and forgets every value and the flush listener.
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
    bool loadRows(std::string& problem);
    void closeFile();
    void setAside(const std::string& path, const std::string& problem);

    std::map<std::string, Slot> slots_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;
    bool readOnly_ = false;  // the open file came from a newer version: nothing is written to it
    std::function<void()> flushListener_;
};

}  // namespace engine
