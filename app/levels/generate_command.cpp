#include <random>
#include <string>

#include "generation/combination_kernel.h"
#include "generation/levels_generator.h"
#include "levels_tool.h"
#include "platform/engine.h"

namespace {

// Batches of at least this many levels report every tenth of the way on the error stream.
constexpr std::int32_t PROGRESS_BATCH = 10;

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
            levels.levels.push_back(generator.GenerateLevel(options.sections, options.answers,
                                                            options.waves, options.range,
                                                            options.values, engine.Random()));
        } catch (const std::exception& error) {
            err << "zarvello-levels: level " << i << ": " << error.what() << "\n";
            return EXIT_FAILED;
        }
        const std::int64_t tenths = (i + 1) * std::int64_t{10} / options.count;
        if (options.count >= PROGRESS_BATCH && tenths > tenthsDone) {
            err << "zarvello-levels: " << i + 1 << " of " << options.count << " levels\n";
            tenthsDone = tenths;
        }
    }

    WriteLevels(levels, options.output, out);
    return EXIT_OK;
}
