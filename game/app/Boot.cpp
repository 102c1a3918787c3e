/*
 * Prepares storage and builds the game object; the launch options are only recorded here and take
 * effect when the application finishes launching.
 */
#include "app/Boot.h"

#include "app/GameStateDump.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

void Boot::openSaves(const std::string& assets, const std::string& dataDir, bool flushWaits) {
    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoot(assets);
    files.setDataDirectory(dataDir);
    auto& store = engine::SettingsStore::getInstance();
    store.setFlushWaits(flushWaits);
    store.open(dataDir);
}

std::unique_ptr<GameApp> Boot::makeGame(int level, int difficulty, bool veteran) {
    auto app = std::make_unique<GameApp>();
    if (veteran) app->startAsVeteran();
    installGameStateDump();
    // Level 3 with difficulty 0 starts as (3, 1); a negative level leaves the normal opening
    // scene.
    if (level >= 0) app->startInBattle(level, difficulty > 0 ? difficulty : 1);
    return app;
}
