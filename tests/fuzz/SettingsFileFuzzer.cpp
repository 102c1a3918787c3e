// Any bytes as settings.sqlite: the store opens it (or sets it aside), reads every key, writes one.
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/storage/SettingsStore.h"

// Gives each input a cleared data folder and writes it there as the settings file. The store is
// one shared instance, so it is reset before the open and again after the flush.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string dir = fuzz::scratch() + "/data";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    const std::string name = "data/settings.sqlite";
    fuzz::writeInput(name, data, size);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.resetForTests();
    store.open(dir);
    for (const engine::SettingsEntry& e : store.entries()) {
        // Each listed key is read as integer, bool and float in turn.
        store.getIntegerForKey(e.key);
        store.getBoolForKey(e.key);
        store.getFloatForKey(e.key);
    }
    store.setIntegerForKey("MyGold", 1);
    store.flush();
    store.resetForTests();
    return 0;
}
