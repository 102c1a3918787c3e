// The battle's physics against Box2D alone, on the heaviest battle: level 35, difficulty 3, the
// crowd at the wall (see BattleBench.h). A raw b2World is built from the game world's body list
// (same shapes, filters, positions, speeds, sleep and step settings, no listener), its bodies
// made in the order the game made them, and the two are stepped in turn, in the same process,
// so the machine's load falls on both alike. "gun:1" is the crowd standing at the wall under
// the first gun's few shots (no contacts: the step is cheap); "gun:10" the same crowd under the
// strongest gun, with a hundred and more contacts.
//
// ratio_vs_raw is the game's time divided by the raw step's time.
//
// The order matters: when the broad phase finds a pair, Box2D walks the contact list of the pair's
// second body, and which body comes second depends on the order the bodies were made in. A copy made
// newest first put the many-contact shots of gun 10 first and made the raw step a third cheaper
// than the same world made in the game's order.
//
// The whole update moves the walking enemies' bodies to their sprites (SetTransform), which the
// standing raw world never pays. Walking them by velocity instead was measured: the raw copy
// (which takes the velocities) got three times dearer and the game's update 40 % dearer, so the
// ratio fell only because the baseline grew; the game keeps the cheaper transforms.
// Run: build/release/bench/bench_physics --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BattleBench.h"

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

// A world of the same bodies with nothing of the game attached.
std::unique_ptr<b2World> rawCopy(b2World* game) {
    auto raw = std::make_unique<b2World>(game->GetGravity());
    raw->SetAllowSleeping(game->GetAllowSleeping());
    raw->SetContinuousPhysics(game->GetContinuousPhysics());
    raw->SetWarmStarting(game->GetWarmStarting());
    // Box2D lists the newest body first: make them oldest first, in the order the game made them.
    std::vector<b2Body*> bodies;
    for (b2Body* b = game->GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        b2Body* b = *it;
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.allowSleep = b->IsSleepingAllowed();
        def.awake = b->IsAwake();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.enabled = b->IsEnabled();
        def.gravityScale = b->GetGravityScale();
        b2Body* copy = raw->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();  // CreateFixture clones it
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
    }
    return raw;
}

struct Heavy {
    Game* game;
    b2World* world;
    std::unique_ptr<b2World> raw;
};

Heavy bootHeavy(int gun) {
    Game* game = battlebench::bootHeavy(gun);
    b2World* world = game->pWorld->world();
    return {game, world, rawCopy(world)};
}

void report(benchmark::State& state, double gameSeconds, double rawSeconds, b2World* world) {
    state.counters["ratio_vs_raw"] = rawSeconds > 0 ? gameSeconds / rawSeconds : 0;
    state.counters["raw_us"] = rawSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["bodies"] = battlebench::bodyCount(world);
    state.counters["contacts"] = world->GetContactCount();
}

// Times `gameFrame` (after `prepare`, untimed) and the raw world's step from the recorded frame
// in turn, every iteration, and reports the game's time against the raw step's.
template <class Prepare, class GameFrame>
void againstRawStep(benchmark::State& state, Heavy& h, Prepare prepare, GameFrame gameFrame) {
    const auto rawStart = snapshot(h.raw.get());
    const float rawStep = 1.0f / h.game->settings.fHz;
    double gameSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        prepare();
        double t0 = battlebench::nowSeconds();
        gameFrame();
        double t1 = battlebench::nowSeconds();
        restore(rawStart);
        double t2 = battlebench::nowSeconds();
        h.raw->Step(rawStep, 10, 10);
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
    const float step = 1.0f / h.game->settings.fHz;
    againstRawStep(
        state, h, [&] { restore(gameStart); }, [&] { h.world->Step(step, 10, 10); });
}
BENCHMARK(BM_WorldStepVsRaw)
    ->ArgName("gun")
    ->Arg(1)
    ->Arg(10)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// The game's whole update of a frame (actions, timers, the physics step and the sync of bodies
// and sprites, the contact rules) against the raw step of the recorded frame. The battle moves
// on by one frame per iteration; over these 600 frames the crowd stands at the wall.
void BM_WholeUpdateVsRaw(benchmark::State& state) {
    Heavy h = bootHeavy(static_cast<int>(state.range(0)));
    auto& scheduler = engine::Director::getInstance().getScheduler();
    againstRawStep(
        state, h, [] { engine::AutoreleasePool::getInstance().drain(); },
        [&] { scheduler.update(engine::Director::kFixedStep); });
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
