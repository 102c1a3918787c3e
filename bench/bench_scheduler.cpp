// The cost of one scheduler update (actions first, then timers) with 10,000 nodes in the running
// scene, each running a long move: the frame budget the action manager takes on a busy screen;
// and the cost of tearing such a scene down.
#include <benchmark/benchmark.h>

#include "engine/actions/MoveBy.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace {

void BM_SchedulerUpdateWithMovingNodes(benchmark::State& state) {
    auto& director = engine::Director::getInstance();
    director.reset();
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Node* node = engine::Node::create();
        node->setPosition(static_cast<float>(i % 960), static_cast<float>(i % 640));
        scene->addChild(node);
        node->runAction(engine::MoveBy::create(1.0e6f, {10, 10}));
    }
    engine::AutoreleasePool::getInstance().drain();
    auto& scheduler = director.getScheduler();
    for (auto _ : state) scheduler.update(1 / 60.f);
    state.SetItemsProcessed(state.iterations() * count);
    director.reset();
}

BENCHMARK(BM_SchedulerUpdateWithMovingNodes)->Arg(10000)->Unit(benchmark::kMillisecond);

// Tearing down a scene of N nodes that each run an action and a timer, as leaving a busy battle
// does: every node stops its own actions and timers as it goes.
void BM_TearDownNodesWithActionsAndTimers(benchmark::State& state) {
    auto& director = engine::Director::getInstance();
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        director.reset();
        engine::Scene* scene = engine::Scene::create();
        director.runWithScene(scene);
        for (int i = 0; i < count; ++i) {
            engine::Node* node = engine::Node::create();
            scene->addChild(node);
            node->runAction(engine::MoveBy::create(1.0e6f, {10, 10}));
            node->schedule([](float) {}, "tick", 1.0f);
        }
        engine::AutoreleasePool::getInstance().drain();
        state.ResumeTiming();
        scene->removeAllChildren();
    }
    state.SetItemsProcessed(state.iterations() * count);
    director.reset();
}
BENCHMARK(BM_TearDownNodesWithActionsAndTimers)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
