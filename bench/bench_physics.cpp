// The battle's physics against Box2D alone, on the heaviest battle: level 35, difficulty 3, the
// crowd at the wall (see BattleBench.h). A raw b2World is built from the game world's body list
// (same shapes, filters, positions, speeds, sleep and step settings, no listener), its bodies
// made in the order the game made them, and the two are stepped in turn, in the same process,
// so the machine's load falls on both alike. "gun:1" is the crowd standing at the wall under
// the first gun's few shots (no contacts: the step is cheap); "gun:10" the same crowd under the
// strongest gun, with a hundred and more contacts.
//
// ratio_vs_raw is the game's time divided by the raw world's time.
//
// The order matters: when the broad phase finds a pair, Box2D walks the contact list of the pair's
// second body, and which body comes second depends on the order the bodies were made in. A copy made
// newest first put the many-contact shots of gun 10 first and made the raw step a third cheaper
// than the same world made in the game's order.
//
// The whole update moves on frame by frame, and the raw world follows it (RawWorldMirror.h): in
// each frame it steps and moves the walking enemies' bodies to where the game moved them
// (SetTransform), the physics work any program walking these enemies would do. A raw world frozen
// on the recorded frame would pay none of that, and its one frame is not the frames the game went
// through. Walking the enemies by velocity instead of by transform was measured: the raw copy got
// three times dearer and the game's update 40 % dearer, so the game keeps the transforms.
// Run: build/release/bench/bench_physics --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BattleBench.h"
#include "RawWorldMirror.h"

namespace {

// Where every body stands and how it moves, to put a world back before each measured step.
struct BodyState {
    b2Body* body;
    b2Transform transform;
    b2Vec2 linear;
    float angular;
    bool awake;
};

std::vector<BodyState> snapshot(b2World* world) {
    std::vector<BodyState> out;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        out.push_back({b, b->GetTransform(), b->GetLinearVelocity(), b->GetAngularVelocity(), b->IsAwake()});
    return out;
}

void restore(const std::vector<BodyState>& states) {
    for (const BodyState& s : states) {
        s.body->SetTransform(s.transform.p, s.transform.q.GetAngle());
        s.body->SetLinearVelocity(s.linear);
        s.body->SetAngularVelocity(s.angular);
        s.body->SetAwake(s.awake);
    }
}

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

void report(benchmark::State& state, double gameSeconds, double rawSeconds, b2World* world) {
    state.counters["ratio_vs_raw"] = rawSeconds > 0 ? gameSeconds / rawSeconds : 0;
    state.counters["raw_us"] = rawSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["bodies"] = battlebench::bodyCount(world);
    state.counters["contacts"] = world->GetContactCount();
}

// Times the game's frame and the raw world's in turn, every iteration, each after its untimed
// preparation, and reports the game's time against the raw world's.
template <class GamePrepare, class GameFrame, class RawPrepare, class RawFrame>
void interleaved(benchmark::State& state, Heavy& h, GamePrepare gamePrepare, GameFrame gameFrame, RawPrepare rawPrepare,
                 RawFrame rawFrame) {
    double gameSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        gamePrepare();
        double t0 = battlebench::nowSeconds();
        gameFrame();
        double t1 = battlebench::nowSeconds();
        rawPrepare();
        double t2 = battlebench::nowSeconds();
        rawFrame();
        double t3 = battlebench::nowSeconds();
        gameSeconds += t1 - t0;
        rawSeconds += t3 - t2;
        state.SetIterationTime(t1 - t0);
    }
    report(state, gameSeconds, rawSeconds, h.world);
    engine::Director::getInstance().reset();
}

// The game world's Box2D step (with its contact listener and its iterations) against the raw
// world's, each put back to the recorded frame before every step.
void BM_WorldStepVsRaw(benchmark::State& state) {
    Heavy h = bootHeavy(static_cast<int>(state.range(0)));
    const auto gameStart = snapshot(h.world);
    const auto rawStart = snapshot(h.raw());
    const float step = 1.0f / h.game->settings.fHz;
    interleaved(
        state, h, [&] { restore(gameStart); }, [&] { h.world->Step(step, 10, 10); }, [&] { restore(rawStart); },
        [&] { h.raw()->Step(step, 10, 10); });
}
BENCHMARK(BM_WorldStepVsRaw)
    ->ArgName("gun")
    ->Arg(1)
    ->Arg(10)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// The game's whole update of a frame (actions, timers, the physics step and the sync of bodies
// and sprites, the contact rules) against Box2D alone doing that frame's physics: the raw world
// follows the game's, and in each frame steps once and puts the walking bodies where the game put
// them. The battle moves on by one frame per iteration: over these 600 frames the enemies still
// coming walk up to the crowd at the wall, and the shots come and go.
void BM_WholeUpdateVsRaw(benchmark::State& state) {
    Heavy h = bootHeavy(static_cast<int>(state.range(0)));
    auto& scheduler = engine::Director::getInstance().getScheduler();
    const float step = 1.0f / h.game->settings.fHz;
    interleaved(
        state, h,
        [&] {
            engine::AutoreleasePool::getInstance().drain();
            h.mirror->follow();
        },
        [&] { scheduler.update(engine::Director::kFixedStep); }, [&] { h.mirror->notePlacements(); },
        [&] { h.mirror->stepAndPlace(step); });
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
