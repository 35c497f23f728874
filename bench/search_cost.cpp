// One call of each processor search at 9 values and 7 answer waves, from the same random state,
// for counting their instructions under callgrind (tools/bench-ratio.sh). Fails when the two
// pick different combinations.

#include <cstdint>
#include <iostream>
#include <vector>

#include "generation/levels_generator.h"
#include "platform/engine.h"

namespace {

constexpr std::uint32_t kSeed = 2024;
constexpr float kRange[] = {-4, 4};
constexpr std::int32_t kWaves = 7;
constexpr float kTarget = 1;

[[gnu::noinline]] std::vector<float> CountingSearchOnce(LevelsGenerator& generator,
                                                        platform::RandomSource& random) {
    generator.searchMode = SearchMode::Fast;
    return generator.RandomValueCombinationsCPU(kWaves, kRange, kTarget, random);
}

[[gnu::noinline]] std::vector<float> EnumerationSearchOnce(LevelsGenerator& generator,
                                                           platform::RandomSource& random) {
    generator.searchMode = SearchMode::Exhaustive;
    return generator.RandomValueCombinationsCPU(kWaves, kRange, kTarget, random);
}

}  // namespace

int main() {
    platform::Engine engine({.seed = kSeed, .echoLog = false});
    auto& generator = engine.CreateObject("Generator").AddComponent<LevelsGenerator>();
    // First calls into the C++ library pay for symbol binding and heap set-up; keep that out.
    const float small[] = {0, 1};
    generator.RandomValueCombinationsCPU(2, small, 1, engine.Random());
    engine.Random().Seed(kSeed);
    const std::vector<float> counted = CountingSearchOnce(generator, engine.Random());
    engine.Random().Seed(kSeed);
    const std::vector<float> enumerated = EnumerationSearchOnce(generator, engine.Random());

    for (const float value : counted) {
        std::cout << value << ' ';
    }
    const bool same = counted == enumerated;
    std::cout << (same ? "(both searches)\n" : "(counting) differs from the enumeration\n");
    return same ? 0 : 1;
}
