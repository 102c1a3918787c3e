// The battle's physics against Box2D alone, on the heaviest battle: level 35, difficulty 3, the
// crowd at the wall, from the run's heaviest frame on (see BattleBench.h). A raw b2World follows
// the game world's (RawWorldMirror.h: same shapes, filters, positions, speeds, sleep and step
// settings, a plain listener), its bodies made in the order the game made them, and the two are
// timed in turn, frame by frame, in the same process, so the machine's load falls on both alike.
// "gun:1" is the crowd at the wall under the first gun's few shots; "gun:10" the same crowd
// under the strongest gun, with a hundred and more contacts.
//
// ratio_vs_raw is the game's time divided by the raw world's time. Both cases report the mean
// bodies, contacts, nodes and quads of the frames they time, and the contacts that began per frame.
//
// The order matters: when the broad phase finds a pair, Box2D walks the contact list of the pair's
// second body, and which body comes second depends on the order the bodies were made in. A copy made
// newest first put the many-contact shots of gun 10 first and made the raw step a third cheaper
// than the same world made in the game's order.
//
// In each frame the raw world steps, moves the bodies the game moved by hand to where the game
// put them, and destroys those the game destroyed: the physics work any program walking these
// enemies the game's way would do. A raw world frozen on one recorded frame would pay none of
// that, and its contacts would begin only once.
//
// Walking the enemies as kinematic bodies moved by velocity was measured at the heaviest frame:
// Box2D then runs its time-of-impact pass between every shot and every moving enemy (it does so
// for dynamic bodies against kinematic ones), and the world step took 4 (gun 10) to 35 (gun 1)
// times as long.
// Box2D moves a proxy in its tree only when the body leaves its fattened box, for a transform
// as for a step, so the game keeps placing the walking bodies by transform.
// Run: build/release/bench/bench_physics --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <memory>

#include "BattleBench.h"
#include "RawWorldMirror.h"

namespace {

struct Heavy {
    Game* game;
    b2World* world;
    std::unique_ptr<battlebench::RawWorldMirror> mirror;
    b2World* raw() const { return mirror->raw(); }
};

Heavy bootHeavy(int gun) {
    Game* game = battlebench::bootHeavy(gun);
    b2World* world = game->pWorld->world();
    return {game, world, std::make_unique<battlebench::RawWorldMirror>(world)};
}

void report(benchmark::State& state, double gameSeconds, double rawSeconds, const battlebench::LoadMean& loads,
            const Heavy& h, long rawBegan) {
    state.counters["ratio_vs_raw"] = rawSeconds > 0 ? gameSeconds / rawSeconds : 0;
    state.counters["raw_us"] = rawSeconds * 1e6 / static_cast<double>(state.iterations());
    const battlebench::FrameLoad mean = loads.mean();
    state.counters["bodies"] = mean.bodies;
    state.counters["contacts"] = mean.contacts;
    state.counters["nodes"] = mean.nodes;
    state.counters["quads"] = mean.quads;
    state.counters["began_per_frame"] = static_cast<double>(h.mirror->beganContacts() - rawBegan) / loads.frames;
    state.counters["peak_frame"] = battlebench::heaviestFrame();
}

// The game's whole update of one frame. Kept out of line, so that an instruction count can be
// limited to it (callgrind --toggle-collect).
[[gnu::noinline]] void updateGame(engine::Scheduler& scheduler) { scheduler.update(engine::Director::kFixedStep); }

// Plays the battle on from the heaviest frame, one frame per iteration, and times in each the
// game's part given by `timeGame` against the raw world's frame (step, placements, removals).
// The load of every frame is read (untimed) at its start.
template <class GameFrame>
void framesFromThePeak(benchmark::State& state, Heavy& h, GameFrame gameFrame) {
    const float step = 1.0f / h.game->settings.fHz;
    const long rawBegan = h.mirror->beganContacts();
    battlebench::LoadMean loads;
    double gameSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        engine::AutoreleasePool::getInstance().drain();
        h.mirror->follow();
        loads.add(battlebench::FrameLoad::of(h.game));
        const double gameTime = gameFrame();
        h.mirror->notePlacements();
        const double t0 = battlebench::nowSeconds();
        h.mirror->stepAndPlace(step);
        const double t1 = battlebench::nowSeconds();
        gameSeconds += gameTime;
        rawSeconds += t1 - t0;
        state.SetIterationTime(gameTime);
    }
    report(state, gameSeconds, rawSeconds, loads, h, rawBegan);
    engine::Director::getInstance().reset();
}

// The game's physics frame as the battle runs it: the world step with the game's contact rules
// (BeginContact, PreSolve), then the game's walk over the bodies and its removals, against the raw
// world doing the same frame. The battle moves on by one frame per iteration (the rest of its
// frame untimed), so new contacts begin in every frame as they do in the game.
void BM_WorldStepVsRaw(benchmark::State& state) {
    Heavy h = bootHeavy(static_cast<int>(state.range(0)));
    auto& scheduler = engine::Director::getInstance().getScheduler();
    double stepSeconds = 0;
    Game* game = h.game;
    // The game's frame callback, timed, in its own place among the timers.
    game->schedule(
        [game, &stepSeconds](float dt) {
            const double t0 = battlebench::nowSeconds();
            game->step(dt);
            stepSeconds += battlebench::nowSeconds() - t0;
        },
        "step", 1.0f / 60.0f);
    framesFromThePeak(state, h, [&] {
        stepSeconds = 0;
        scheduler.update(engine::Director::kFixedStep);
        return stepSeconds;
    });
}
BENCHMARK(BM_WorldStepVsRaw)
    ->ArgName("gun")
    ->Arg(1)
    ->Arg(10)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// The game's whole update of a frame (actions, timers, the physics step and the sync of bodies
// and sprites, the contact rules) against Box2D alone doing that frame's physics: the raw world
// follows the game's, and in each frame steps once and puts the walking bodies where the game put
// them. Over these 600 frames from the heaviest on, the enemies still coming walk up to the crowd
// at the wall, and the shots come and go.
void BM_WholeUpdateVsRaw(benchmark::State& state) {
    Heavy h = bootHeavy(static_cast<int>(state.range(0)));
    auto& scheduler = engine::Director::getInstance().getScheduler();
    framesFromThePeak(state, h, [&] {
        const double t0 = battlebench::nowSeconds();
        updateGame(scheduler);
        return battlebench::nowSeconds() - t0;
    });
}
BENCHMARK(BM_WholeUpdateVsRaw)
    ->ArgName("gun")
    ->Arg(1)
    ->Arg(10)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
