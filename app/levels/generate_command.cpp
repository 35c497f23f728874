#include <random>
#include <string>

#include "core/level_solver.h"
#include "generation/combination_kernel.h"
#include "generation/levels_generator.h"
#include "levels_tool.h"
#include "platform/engine.h"
#include "platform/errors.h"

namespace {

// Batches of at least this many levels report every tenth of the way on the error stream.
constexpr std::int32_t kProgressBatch = 10;
// A --unique level is given up after this many draws, so ranges that never give one answer end.
constexpr std::int32_t kMaxUniqueDraws = 10000;

WavesLevel Draw(const LevelsGenerator& generator, const GenerateOptions& options,
                platform::RandomSource& random) {
    for (std::int32_t draw = 0; draw < kMaxUniqueDraws; ++draw) {
        WavesLevel level = generator.GenerateLevel(options.sections, options.answers, options.waves,
                                                   options.range, options.values, random);
        if (!options.unique || FindSolutionProblems(SolveLevel(level, LevelLimits{})).empty()) {
            return level;
        }
    }
    throw platform::InvalidOperationError("no level of " + std::to_string(kMaxUniqueDraws) +
                                          " draws had a single answer");
}

}  // namespace

int RunGenerate(const GenerateOptions& options, std::ostream& out, std::ostream& err) {
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    if (!options.seed) {
        err << "zarvello-levels: seed " << seed << "\n";
    }
    platform::Engine engine({.seed = seed, .echoLog = false});
    auto& generator = engine.CreateObject("Generator").AddComponent<LevelsGenerator>();
    generator.searchMode = options.search;
    if (options.search == SearchMode::Compute) {
        generator.computeShader = CreateCombinationSearchProgram();
    }

    WavesLevels levels;
    std::int64_t tenthsDone = 0;
    for (std::int32_t i = 0; i < options.count; ++i) {
        try {
            levels.levels.push_back(Draw(generator, options, engine.Random()));
        } catch (const std::exception& error) {
            err << "zarvello-levels: level " << i << ": " << error.what() << "\n";
            return kExitFailed;
        }
        const std::int64_t tenths = (i + 1) * std::int64_t{10} / options.count;
        if (options.count >= kProgressBatch && tenths > tenthsDone) {
            err << "zarvello-levels: " << i + 1 << " of " << options.count << " levels\n";
            tenthsDone = tenths;
        }
    }

    WriteLevels(levels, options.output, out);
    return kExitOk;
}
