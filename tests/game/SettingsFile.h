// A settings file of a test's own, and what that file holds, read with sqlite itself: a save is
// checked where a killed process would find it, not in the store's memory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "support/StoredValue.h"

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
        return support::storedNumber(dataDir + "/settings.sqlite", key);
    }
    std::string dataDir;
};
