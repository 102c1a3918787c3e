// The battle's update time frame by frame over a long, heavy run: 12,000 frames (200 s) of level
// 35 on difficulty 3 (see BattleBench.h; the soldier fires from frame 4,380 on), headless
// without drawing, with the settings on disk and a flush every 5 s from inside the frame, as
// the skills, shops and battle ends write theirs. Reports the mean, the 99th percentile and the
// worst frame: a frame that waits on the disk shows in the last two.
// Run: build/release/bench/bench_battle --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "BattleBench.h"

namespace {

constexpr int kFrames = 12000;
constexpr int kFireFrom = battlebench::kHeavyFrame - battlebench::kFiringFrames;

void BM_BattleRun12000Frames(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "holdline-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) return state.SkipWithError("no temporary folder");
    std::vector<double> frameSeconds;
    frameSeconds.reserve(kFrames);
    for (auto _ : state) {
        Game* game = battlebench::boot(35, 3, dir);
        int flushes = 0;
        game->schedule(
            [&flushes](float) {
                auto& store = engine::SettingsStore::getInstance();
                ++flushes;
                for (int i = 0; i < 20; ++i)
                    store.setIntegerForKey("bench_key_" + std::to_string(i), flushes * 100 + i);
                store.flush();
            },
            "bench_flush", 5.0f);
        frameSeconds.clear();
        for (int frame = 1; frame <= kFrames; ++frame) {
            if (frame == 60 || frame == kFireFrom) battlebench::touch(engine::InputEvent::Type::TouchesBegan, 480, 260);
            if (frame == 60) battlebench::touch(engine::InputEvent::Type::TouchesEnded, 480, 260);
            const double t0 = battlebench::nowSeconds();
            engine::Director::getInstance().mainLoopStep(engine::Director::kFixedStep);
            frameSeconds.push_back(battlebench::nowSeconds() - t0);
        }
        engine::Director::getInstance().reset();
        engine::SettingsStore::getInstance().close();
        state.counters["flushes"] = flushes;
    }
    std::vector<double> sorted = frameSeconds;
    std::sort(sorted.begin(), sorted.end());
    const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    state.counters["mean_ms"] = mean * 1e3;
    state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100] * 1e3;
    state.counters["max_ms"] = sorted.back() * 1e3;
    engine::SettingsStore::getInstance().resetForTests();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BattleRun12000Frames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
