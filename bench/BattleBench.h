// Boots a real battle in this process, the way the battle tests do, for the benchmarks that
// measure a heavy frame of the game: level 35 on difficulty 3 with the crowd at the wall.
//
// The soldier dodges every blow (item 5 at 100) and holds his fire until the last two seconds, so
// the enemies walk up and crowd at the wall; then he fires into the crowd, and the frame has
// shots in flight and touching. The clock and the random numbers are pinned, so a given frame
// number is the same frame in every run.
#pragma once

#include <box2d/box2d.h>

#include <chrono>
#include <string>

#include "app/GameGlobals.h"
#include "app/GameStateDump.h"
#include "battle/Game.h"
#include "battle/Loading.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/physics/ShapeCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "physics/BattleWorld.h"

namespace battlebench {

// The frame the benchmarks measure: the crowd has reached the wall and stands there.
constexpr int kHeavyFrame = 4500;  // about 160 bodies and 530 nodes
constexpr int kFiringFrames = 120;

inline double nowSeconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

inline void step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance().mainLoopStep(engine::Director::kFixedStep);
}

// Starts level `level` on `difficulty`; the settings stay in memory unless `dataDir` names a folder.
inline Game* boot(int level, int difficulty, const std::string& dataDir = "") {
    static engine::LogSink quiet = engine::setLogSink([](const std::string&) {});
    auto& director = engine::Director::getInstance();
    director.reset();
    engine::NotificationCenter::getInstance().clear();
    auto& store = engine::SettingsStore::getInstance();
    store.resetForTests();
    if (!dataDir.empty()) store.open(dataDir);
    engine::FileUtils::getInstance().setResourceRoot(HOLDLINE_ASSETS);
    engine::Clock::pin(1773135000);
    srand48(1);
    resetGameGlobals();
    auto& frames = engine::SpriteFrameCache::getInstance();
    for (const char* s : {"GamePhoto1.plist", "GamePhoto2.plist", "GamePhoto3.plist", "GamePhoto4.plist",
                          "GamePhoto_en1.plist", "GamePhoto_en2.plist"})
        frames.addSpriteFramesWithFile(s);
    auto& shapes = engine::ShapeCache::getInstance();
    if (!shapes.hasShape("element0_2")) {
        shapes.addShapesWithFile("ElementShap.plist");
        shapes.addShapesWithFile("ElementShap1.plist");
    }
    store.setIntegerForKey(kKeySelectLevel, level);
    store.setIntegerForKey(kKeyGameType, difficulty);
    store.setFloatForKey("item_level_4_1", 100);  // defence
    store.setFloatForKey("item_level_5_1", 100);  // dodge: every blow misses
    store.setIntegerForKey(kKeyGameTeach, 5);     // the first-battle tutorial is behind us
    store.setIntegerForKey(kKeyMyGold, 1000000);  // magazines for as long as the finger is down
    // The loading screen makes the enemies' animations, one a frame, then opens the battle.
    director.runWithScene(Loading::scene());
    for (int i = 0; i < 200 && !runningBattle(); ++i) step(1);
    return runningBattle();
}

// A finger down (or up) at a design point of the 960 x 640 screen.
inline void touch(engine::InputEvent::Type type, float x, float y) {
    engine::Director::getInstance().queueEvent({type, {{0, {x, 640 - y}}}});
}

// Boots the battle and plays it up to the heavy frame, the soldier firing gun `gun` (1, the
// gun he starts with; 10, the strongest, whose shots pierce and hit many enemies at once).
inline Game* bootHeavy(int gun = 1, const std::string& dataDir = "") {
    Game* game = boot(35, 3, dataDir);
    step(60);
    // The first touch puts the level's introduction away.
    touch(engine::InputEvent::Type::TouchesBegan, 480, 260);
    touch(engine::InputEvent::Type::TouchesEnded, 480, 260);
    step(kHeavyFrame - kFiringFrames - 60);
    if (gun != iGunID) {
        iGunID = gun;
        game->ChangeGun();
    }
    touch(engine::InputEvent::Type::TouchesBegan, 480, 260);
    step(kFiringFrames);
    return game;
}

inline int bodyCount(b2World* world) { return world ? world->GetBodyCount() : 0; }

}  // namespace battlebench
