// The counting search against the enumeration and the compute kernel at 9 values and 7 answer
// waves, whole levels with the level creation tool's default parameters and at the level tool's
// largest shape, and batches of levels of 8 sections, 6 waves and 4 answer waves with each
// search.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>

#include "generation/combination_kernel.h"
#include "generation/levels_generator.h"
#include "platform/engine.h"

namespace {

// The process's processor time over the real time of the timed loop: how many cores the
// search kept busy, its worker threads included (benchmark's own CPU column counts only the
// thread that runs the loop).
class CoresInUse {
  public:
    CoresInUse() : wall_(std::chrono::steady_clock::now()), cpu_(std::clock()) {}
    void Report(benchmark::State& state) const {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count();
        const double cpu = static_cast<double>(std::clock() - cpu_) / CLOCKS_PER_SEC;
        state.counters["cores"] = wall > 0 ? cpu / wall : 0;
    }

  private:
    std::chrono::steady_clock::time_point wall_;
    std::clock_t cpu_;
};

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

// One dispatch of the kernel over all 9^7 combinations: a fresh generator each time, as it
// keeps what it found. Real time, as the work is spread over every core.
void ComputeSearch(benchmark::State& state) {
    platform::Engine engine({.seed = 1, .echoLog = false});
    const auto program = CreateCombinationSearchProgram();
    const float range[] = {-4, 4};
    const CoresInUse cores;
    for (auto _ : state) {
        auto& generator = engine.CreateObject("Generator").AddComponent<LevelsGenerator>();
        generator.computeShader = program;
        benchmark::DoNotOptimize(generator.RandomValueCombinations(7, range, 1, engine.Random()));
    }
    cores.Report(state);
}
BENCHMARK(ComputeSearch)
    ->Name("CombinationSearch/compute_n9_a7")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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

// One level at the level tool's largest shape: 32 sections, 6 waves all answering, answer values
// -5 to 5, targets -5 to 5: a search of 11^6 combinations per target value. A fresh generator
// each time, as it keeps what it found.
void LargestLevel(benchmark::State& state, SearchMode mode) {
    platform::Engine engine({.seed = 1, .echoLog = false});
    const auto program = CreateCombinationSearchProgram();
    const float valuesRange[] = {-5, 5};
    const std::int32_t values[] = {-5, 6};
    const CoresInUse cores;
    for (auto _ : state) {
        auto& generator = engine.CreateObject("Generator").AddComponent<LevelsGenerator>();
        generator.searchMode = mode;
        generator.computeShader = program;
        benchmark::DoNotOptimize(
            generator.GenerateLevel(32, 6, 6, valuesRange, values, engine.Random()));
    }
    cores.Report(state);
}
BENCHMARK_CAPTURE(LargestLevel, fast, SearchMode::Fast)->UseRealTime();
BENCHMARK_CAPTURE(LargestLevel, exhaustive, SearchMode::Exhaustive)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LargestLevel, compute, SearchMode::Compute)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 1,000 levels of 8 sections, 6 waves of which 4 answer, answer values -4 to 4, targets -4 to 4,
// by one generator, as `zarvello-levels generate --count 1000` makes them.
void GenerateBatch(benchmark::State& state, SearchMode mode) {
    platform::Engine engine({.seed = 1, .echoLog = false});
    const auto program = CreateCombinationSearchProgram();
    const float valuesRange[] = {-4, 4};
    const std::int32_t values[] = {-4, 5};
    const CoresInUse cores;
    for (auto _ : state) {
        auto& generator = engine.CreateObject("Generator").AddComponent<LevelsGenerator>();
        generator.searchMode = mode;
        generator.computeShader = program;
        for (int i = 0; i < 1000; ++i) {
            benchmark::DoNotOptimize(
                generator.GenerateLevel(8, 4, 6, valuesRange, values, engine.Random()));
        }
    }
    cores.Report(state);
}
BENCHMARK_CAPTURE(GenerateBatch, levels_1000_fast, SearchMode::Fast)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(GenerateBatch, levels_1000_exhaustive, SearchMode::Exhaustive)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(GenerateBatch, levels_1000_compute, SearchMode::Compute)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
