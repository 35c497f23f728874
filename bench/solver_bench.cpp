// The level solver over levels at the top of the shipped ramp: six waves, four of them answers,
// eight sections, target samples from -5 to 5.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/level_solver.h"
#include "generation/levels_generator.h"
#include "platform/random.h"

namespace {

void SolveLevels(benchmark::State& state) {
    const LevelsGenerator generator;
    platform::RandomSource random(1);
    const float valuesRange[] = {-3, 3};
    const std::int32_t values[] = {-5, 6};
    std::vector<WavesLevel> levels;
    for (int i = 0; i < 1000; ++i) {
        levels.push_back(generator.GenerateLevel(8, 4, 6, valuesRange, values, random));
    }
    for (auto _ : state) {
        for (const WavesLevel& level : levels) {
            benchmark::DoNotOptimize(SolveLevel(level, LevelLimits{}));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(levels.size()));
}
BENCHMARK(SolveLevels)->Unit(benchmark::kMillisecond);

}  // namespace
