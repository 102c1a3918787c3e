// Settings store: the cost of one flush of 200 changed keys (the first-run block writes about
// that many) for the frame that asks for it, which only hands them to the writer thread; and
// the time until the writer has them on disk (the target is 5 ms or less).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace {

void flushKeys(benchmark::State& state, bool untilDurable) {
    const int keyCount = static_cast<int>(state.range(0));
    std::string dir = engine::FileUtils::getInstance().makeTemporaryDataDirectory();
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.resetForTests();
    if (!store.open(dir)) {
        state.SkipWithError("cannot open the settings store");
        return;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < keyCount; ++i)
        keys.push_back("level_star_" + std::to_string(i / 6) + "_" + std::to_string(i % 6));

    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < keyCount; ++i) {
            if (i % 3 == 0)
                store.setIntegerForKey(keys[i], round + i);
            else if (i % 3 == 1)
                store.setFloatForKey(keys[i], static_cast<float>(round) * 0.5f);
            else
                store.setBoolForKey(keys[i], (round + i) % 2 == 0);
        }
        state.ResumeTiming();
        if (!store.flush()) state.SkipWithError("flush failed");
        if (untilDurable && !store.waitForWriter()) state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * keyCount);
    store.resetForTests();
    std::filesystem::remove_all(dir);
}
void BM_FlushChangedKeys(benchmark::State& state) { flushKeys(state, false); }
BENCHMARK(BM_FlushChangedKeys)->Arg(200)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FlushChangedKeysUntilDurable(benchmark::State& state) { flushKeys(state, true); }
BENCHMARK(BM_FlushChangedKeysUntilDurable)->Arg(200)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
