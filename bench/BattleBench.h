// Boots a real battle in this process, the way the battle tests do, for the benchmarks that
// measure a heavy frame of the game: level 35 on difficulty 3 with the crowd at the wall.
//
// The soldier dodges every blow (item 5 at 100) and holds his fire, so the enemies walk up and
// crowd at the wall. The clock and the random numbers are pinned, so a given frame number is the
// same frame in every run. The frame measured is the run's heaviest: a first run with the fire
// held finds the frame with the most bodies (then the most nodes); the benchmarks play up to it
// and fire into the crowd for its last two seconds, so it has shots in flight and touching.
#pragma once

#include <box2d/box2d.h>

#include <chrono>
#include <string>
#include <utility>

#include "app/GameGlobals.h"
#include "app/GameStateDump.h"
#include "battle/Game.h"
#include "battle/Loading.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/physics/ShapeCache.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "physics/BattleWorld.h"

namespace battlebench {

// The heaviest frame is looked for over as many frames as bench_battle plays.
constexpr int kRunFrames = 12000;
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

inline int bodyCount(b2World* world) { return world ? world->GetBodyCount() : 0; }

inline int nodeCount() {
    const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    return scene ? static_cast<int>(scene->countNodes()) : 0;
}

// Counts the quads a visit of the scene hands to the renderer, drawing nothing.
class QuadCounter : public engine::NullRenderer {
public:
    size_t quads = 0;
    void drawTriangles(const engine::Texture2D*, const engine::Vertex*, size_t count, engine::BlendFunc) override {
        quads += count / 6;
    }
};

inline int quadCount() {
    const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return 0;
    QuadCounter counter;
    const_cast<engine::Scene*>(scene)->visit(counter, engine::AffineTransform::identity(), engine::VisitState{});
    return static_cast<int>(counter.quads);
}

// What a frame holds: the measured cases report these for the frames they time.
struct FrameLoad {
    double bodies = 0, contacts = 0, nodes = 0, quads = 0;
    static FrameLoad of(Game* game) {
        b2World* world = game ? game->pWorld->world() : nullptr;
        return {static_cast<double>(bodyCount(world)), world ? static_cast<double>(world->GetContactCount()) : 0.0,
                static_cast<double>(nodeCount()), static_cast<double>(quadCount())};
    }
};

// Sums the loads of measured frames and gives their mean.
struct LoadMean {
    FrameLoad sum;
    int frames = 0;
    void add(const FrameLoad& l) {
        sum.bodies += l.bodies;
        sum.contacts += l.contacts;
        sum.nodes += l.nodes;
        sum.quads += l.quads;
        ++frames;
    }
    FrameLoad mean() const {
        const double n = frames > 0 ? frames : 1;
        return {sum.bodies / n, sum.contacts / n, sum.nodes / n, sum.quads / n};
    }
};

// Plays the level with the fire held, from the first touch on, and gives the frame number with the
// most bodies, the most nodes among those. Played once per process.
inline int heaviestFrame() {
    static const int frame = [] {
        boot(35, 3);
        step(60);
        touch(engine::InputEvent::Type::TouchesBegan, 480, 260);
        touch(engine::InputEvent::Type::TouchesEnded, 480, 260);
        std::pair<int, int> best{-1, -1};
        int at = 60;
        for (int f = 61; f <= kRunFrames && runningBattle(); ++f) {
            step(1);
            const std::pair<int, int> load{bodyCount(runningBattle()->pWorld->world()), nodeCount()};
            if (load > best) {
                best = load;
                at = f;
            }
        }
        engine::Director::getInstance().reset();
        return at;
    }();
    return frame;
}

// Boots the battle and plays it up to the heaviest frame, the soldier firing gun `gun` (1, the
// gun he starts with; 10, the strongest, whose shots pierce and hit many enemies at once) for its
// last kFiringFrames frames.
inline Game* bootHeavy(int gun = 1, const std::string& dataDir = "") {
    const int heavy = heaviestFrame();
    Game* game = boot(35, 3, dataDir);
    step(60);
    // The first touch puts the level's introduction away.
    touch(engine::InputEvent::Type::TouchesBegan, 480, 260);
    touch(engine::InputEvent::Type::TouchesEnded, 480, 260);
    step(heavy - kFiringFrames - 60);
    if (gun != iGunID) {
        iGunID = gun;
        game->ChangeGun();
    }
    touch(engine::InputEvent::Type::TouchesBegan, 480, 260);
    step(kFiringFrames);
    return game;
}

}  // namespace battlebench
