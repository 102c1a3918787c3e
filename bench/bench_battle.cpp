// The battle's update time frame by frame over a long, heavy run: 12,000 frames (200 s) of level
// 35 on difficulty 3 (see BattleBench.h; the soldier fires from frame 4,380 on), headless
// without drawing, with the settings on disk and a flush every 5 s from inside the frame, as
// the skills, shops and battle ends write theirs. Reports the mean, the 99th percentile and the
// worst frame: a frame that waits on the disk shows in the last two. It also reports the mean and
// largest bodies and nodes of the frames, and how the update's time grows with the bodies: the
// line fitted to (bodies, time) over every frame, its slope per body and how well it fits (r2),
// and the mean time per body of the frames with the most bodies against those with half as many.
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

constexpr int kFrames = battlebench::kRunFrames;
constexpr int kFireFrom = 4380;

// Least squares line time = a + b * bodies over the frames, and its r2.
struct Fit {
    double slope = 0, intercept = 0, r2 = 0;
};

Fit fitLine(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = static_cast<double>(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
        syy += y[i] * y[i];
    }
    const double vx = n * sxx - sx * sx, vy = n * syy - sy * sy, cxy = n * sxy - sx * sy;
    Fit f;
    if (vx <= 0 || vy <= 0) return f;
    f.slope = cxy / vx;
    f.intercept = (sy - f.slope * sx) / n;
    f.r2 = cxy * cxy / (vx * vy);
    return f;
}

// Mean time per body of the frames whose bodies lie in [from, to).
double perBody(const std::vector<double>& bodies, const std::vector<double>& seconds, double from, double to) {
    double t = 0, b = 0;
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i] >= from && bodies[i] < to) {
            t += seconds[i];
            b += bodies[i];
        }
    return b > 0 ? t / b : 0;
}

void BM_BattleRun12000Frames(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "holdline-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) return state.SkipWithError("no temporary folder");
    std::vector<double> frameSeconds, frameBodies;
    frameSeconds.reserve(kFrames);
    frameBodies.reserve(kFrames);
    double nodes = 0, maxNodes = 0;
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
        frameBodies.clear();
        nodes = maxNodes = 0;
        for (int frame = 1; frame <= kFrames; ++frame) {
            if (frame == 60 || frame == kFireFrom) battlebench::touch(engine::InputEvent::Type::TouchesBegan, 480, 260);
            if (frame == 60) battlebench::touch(engine::InputEvent::Type::TouchesEnded, 480, 260);
            const double t0 = battlebench::nowSeconds();
            engine::Director::getInstance().mainLoopStep(engine::Director::kFixedStep);
            frameSeconds.push_back(battlebench::nowSeconds() - t0);
            Game* running = runningBattle();
            frameBodies.push_back(running ? battlebench::bodyCount(running->pWorld->world()) : 0);
            const double n = battlebench::nodeCount();
            nodes += n;
            maxNodes = std::max(maxNodes, n);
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
    const double maxBodies = *std::max_element(frameBodies.begin(), frameBodies.end());
    state.counters["bodies_mean"] = std::accumulate(frameBodies.begin(), frameBodies.end(), 0.0) / kFrames;
    state.counters["bodies_max"] = maxBodies;
    state.counters["nodes_mean"] = nodes / kFrames;
    state.counters["nodes_max"] = maxNodes;
    const Fit fit = fitLine(frameBodies, frameSeconds);
    state.counters["us_per_body"] = fit.slope * 1e6;
    state.counters["r2"] = fit.r2;
    const double top = perBody(frameBodies, frameSeconds, maxBodies * 0.9, maxBodies + 1);
    const double half = perBody(frameBodies, frameSeconds, maxBodies * 0.45, maxBodies * 0.55);
    state.counters["per_body_top_vs_half"] = half > 0 ? top / half : 0;
    engine::SettingsStore::getInstance().resetForTests();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BattleRun12000Frames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
