// A settings file of a test's own, and what that file holds, read with sqlite itself: a save is
// checked where a killed process would find it, not in the store's memory.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

class SettingsFile {
public:
    // Opens the settings store on a fresh data folder.
    bool open() {
        dataDir = engine::FileUtils::getInstance().makeTemporaryDataDirectory();
        return engine::SettingsStore::getInstance().open(dataDir);
    }
    void remove() {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    // The value of `key` in the file once the writer has committed what was handed to it
    // (nullopt when the file does not hold the key).
    std::optional<double> value(const std::string& key) const {
        engine::SettingsStore::getInstance().waitForWriter();
        sqlite3* db = nullptr;
        std::optional<double> out;
        if (sqlite3_open_v2((dataDir + "/settings.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_double(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }
    std::string dataDir;
};
