// From the engine handing over to the game to the first frame of the title, headless: the
// first-run settings, the discount draw, shapes, text table, sound preloads, the title scene
// and one frame of the main loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameApp.h"
#include "bridge/EncodeUtil.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/physics/ShapeCache.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace {

// One launch after another, each as a fresh install; the first frame is drawn by the director's
// renderer (the null one unless the caller set another).
void launchToFirstFrame(benchmark::State& state) {
    engine::LogSink previous = engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance().setResourceRoot(HOLDLINE_ASSETS);
    engine::Clock::pin(1773135000);  // a day that draws the discount
    for (auto _ : state) {
        state.PauseTiming();
        engine::Director::getInstance().reset();
        engine::NotificationCenter::getInstance().clear();
        engine::SettingsStore::getInstance().resetForTests();  // a fresh install, in memory
        engine::ShapeCache::getInstance().clear();
        EncodeUtil::clearTable();
        state.ResumeTiming();
        {
            GameApp app;
            engine::AppLifecycle::launch(app);
            engine::Director::getInstance().mainLoopStep(engine::Director::kFixedStep);
            benchmark::DoNotOptimize(engine::Director::getInstance().getRunningScene());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    engine::Director::getInstance().reset();
    engine::Clock::unpin();
    engine::setLogSink(previous);
}

void BM_LaunchToFirstTitleFrame(benchmark::State& state) { launchToFirstFrame(state); }
BENCHMARK(BM_LaunchToFirstTitleFrame)->Unit(benchmark::kMillisecond);

// The same with the frame really drawn, offscreen, as headless screenshots draw it.
void BM_LaunchToFirstTitleFrameDrawnOffscreen(benchmark::State& state) {
    std::unique_ptr<engine::SdlRenderer> offscreen = engine::SdlRenderer::createOffscreen(960, 640);
    if (!offscreen) {
        state.SkipWithError("no offscreen renderer on this machine");
        return;
    }
    engine::Director::getInstance().setRenderer(offscreen.get());
    launchToFirstFrame(state);
    engine::Director::getInstance().setRenderer(nullptr);
    state.SetLabel(offscreen->name());
}
BENCHMARK(BM_LaunchToFirstTitleFrameDrawnOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
