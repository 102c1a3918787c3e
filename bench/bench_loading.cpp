// The loading scene's 61 registrations, one per tick: the time of each registration step with
// the real sheets in the sprite-frame cache (the mean and the slowest of the 61).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "battle/Loading.h"
#include "engine/base/Log.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"

namespace {

// Times each registration with its own pair of clock reads, beside the library's timer, because
// the library's figure covers a whole pass of 61 and would hide one slow step.
void BM_LoadingRegistrations(benchmark::State& state) {
    engine::LogSink previous = engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance().setResourceRoot(HOLDLINE_ASSETS);
    // The sheets are loaded before the measured loop, so reading them counts in neither the
    // library's time nor the counters.
    for (const char* sheet : {"GamePhoto1.plist", "GamePhoto2.plist", "GamePhoto3.plist", "GamePhoto4.plist",
                              "GamePhoto_en1.plist", "GamePhoto_en2.plist"})
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    double slowest = 0, total = 0;
    long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass needs a new scene, since successive LoadRes calls on one object move through
        // the registrations.
        engine::RefPtr<Loading> loading = Loading::create();
        loading->LoadRes();  // tick 1 registers nothing
        state.ResumeTiming();
        // Starts at 1 because the untimed call above used up the first tick; the 61 calls here are
        // ticks 2 to 62.
        for (int row = 1; row <= 61; ++row) {
            const auto start = std::chrono::steady_clock::now();
            loading->LoadRes();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, ms);
            total += ms;
            ++steps;
        }
    }
    // The totals span all iterations of this run: 10 passes give 610 steps, and slowest_ms is the
    // worst of those 610.
    state.counters["mean_ms_per_registration"] = total / static_cast<double>(steps);
    state.counters["slowest_ms"] = slowest;
    engine::AnimationCache::getInstance().removeAll();
    engine::Director::getInstance().reset();
    engine::setLogSink(previous);
}
BENCHMARK(BM_LoadingRegistrations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
