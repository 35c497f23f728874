// The counting search against the enumeration at 9 values and 7 answer waves, and whole levels
// with the level creation tool's default parameters.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "generation/levels_generator.h"
#include "platform/engine.h"

namespace {

void CombinationSearch(benchmark::State& state, SearchMode mode) {
    platform::Engine engine({.seed = 1, .echoLog = false});
    auto& generator = engine.CreateObject("Generator").AddComponent<LevelsGenerator>();
    generator.searchMode = mode;
    const float range[] = {-4, 4};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            generator.RandomValueCombinationsCPU(7, range, 1, engine.Random()));
    }
}
BENCHMARK_CAPTURE(CombinationSearch, fast_n9_a7, SearchMode::Fast);
BENCHMARK_CAPTURE(CombinationSearch, exhaustive_n9_a7, SearchMode::Exhaustive)
    ->Unit(benchmark::kMillisecond);

// 6 sections, 3 waves of which 1 answers, values and targets from -4 to 4.
void GenerateLevel(benchmark::State& state, SearchMode mode) {
    platform::Engine engine({.seed = 1, .echoLog = false});
    auto& generator = engine.CreateObject("Generator").AddComponent<LevelsGenerator>();
    generator.searchMode = mode;
    const float valuesRange[] = {-4, 4};
    const std::int32_t values[] = {-4, 4};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            generator.GenerateLevel(6, 1, 3, valuesRange, values, engine.Random()));
    }
}
BENCHMARK_CAPTURE(GenerateLevel, tool_defaults_fast, SearchMode::Fast);
BENCHMARK_CAPTURE(GenerateLevel, tool_defaults_exhaustive, SearchMode::Exhaustive);

}  // namespace
