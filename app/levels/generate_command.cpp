/*
 * Draws random levels of a requested shape and writes them as one list. Parse first refuses single
 * options out of range, then combinations that cannot work, before anything is drawn. Run seeds
 * one engine and passes its random source to every draw, so a level depends on the seed and on all
 * draws before it, those that --unique rejected included. The first level that cannot be made ends
 * the run with a failure.
 */
#include <cmath>
#include <random>
#include <string>

#include "core/level_check.h"
#include "core/level_solver.h"
#include "generation/combination_kernel.h"
#include "generation/generation_guards.h"
#include "generation/levels_generator.h"
#include "levels_tool.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/float_text.h"

namespace {

// What the puzzle scene plays: every generated level must pass `check` with its defaults.
const LevelLimits kPlayable{};
constexpr std::int64_t kMaxCount = 50000;
// Batches of at least this many levels report every tenth of the way on the error stream.
constexpr std::int32_t kProgressBatch = 10;
// A --unique level is given up after this many draws, so ranges that never give one answer end.
constexpr std::int32_t kMaxUniqueDraws = 10000;
// The exhaustive and compute searches look at every combination of every section of every
// level: beyond this many in all a run would not end in minutes.
constexpr double kMaxEnumerated = 1e10;

struct GenerateOptions {
    std::int32_t sections = 0;
    std::int32_t waves = 0;
    std::int32_t answers = 0;
    float range[2] = {};
    std::int32_t values[2] = {};
    std::int32_t count = 1;
    // None: a seed from the system, reported so the run can be repeated.
    std::optional<std::uint32_t> seed;
    SearchMode search = SearchMode::Fast;
    // Draw each level again until it has one solution and no easier shifted one.
    bool unique = false;
    // None: standard output.
    std::optional<std::string> output;
};

SearchMode ParseSearch(const std::string& text) {
    // Names must match exactly, so "Fast" is refused. The map is static and is built on the first
    // call only.
    static const std::map<std::string, SearchMode> modes{{"fast", SearchMode::Fast},
                                                         {"exhaustive", SearchMode::Exhaustive},
                                                         {"compute", SearchMode::Compute}};
    const auto found = modes.find(text);
    if (found == modes.end()) {
        throw UsageError("--search: '" + text + "' is none of fast, exhaustive, compute");
    }
    return found->second;
}

// Gives a two-value option back as it is typed, such as "--range -5 5", for use in error messages.
std::string Pair(const std::string& option, const std::string& low, const std::string& high) {
    return option + " " + low + " " + high;
}

// What the options ask for together that no level can give: found before any level is drawn.
void CheckTogether(const GenerateOptions& o) {
    const std::string range =
        Pair("--range", platform::FloatToText(o.range[0]), platform::FloatToText(o.range[1]));
    const std::string values =
        Pair("--values", std::to_string(o.values[0]), std::to_string(o.values[1]));
    if (o.answers > o.waves) {
        throw UsageError("--answers " + std::to_string(o.answers) + " is more than the --waves " +
                         std::to_string(o.waves));
    }
    // Equal ends are fine here, as both belong to the range: 2 2 leaves the one value 2.
    if (o.range[0] > o.range[1]) {
        throw UsageError(range + ": the low end is above the high end");
    }
    // Equal ends are refused here, as the high end is left out: 3 3 would leave no target at all.
    if (o.values[0] >= o.values[1]) {
        throw UsageError(values + ": the low end is not below the high end");
    }
    // Passes the generator's own refusal on as a usage error, with the option in front.
    try {
        CheckTargetCanBeDrawn(o.sections, {o.values[0], o.values[1]});
    } catch (const platform::ArgumentError& error) {
        throw UsageError(values + ": " + error.what());
    }
    // The sums of A values low, low + 1, ... high are A * low + k for whole k from 0 to
    // A * (n - 1): each target sample must be one of them.
    const auto n =
        static_cast<float>(LevelsGenerator::GenerateRange(o.range[0], o.range[1]).size());
    // The smallest sum, with every answer at the low end. For --range 0.5 2 and 2 answers the
    // values are 0.5 and 1.5, so n is 2, the lowest sum is 1, and 0 to 2 steps above it give the
    // sums 1, 2 and 3.
    const float lowest = static_cast<float>(o.answers) * o.range[0];
    // One target that cannot be reached refuses the whole request, since any value of the range
    // might be drawn.
    for (std::int32_t target = o.values[0]; target < o.values[1]; ++target) {
        const float steps = static_cast<float>(target) - lowest;
        // Zero is passed over because it is never a target. A fraction of a step means the sum
        // falls between two possible ones: 3 answers from 0.5 up start at 1.5, so a target of 2 is
        // half a step away and is refused.
        if (target != 0 && (steps != std::floor(steps) || steps < 0 ||
                            steps > static_cast<float>(o.answers) * (n - 1))) {
            throw UsageError("no " + std::to_string(o.answers) + " answer values of " + range +
                             " sum to " + std::to_string(target) + ", a target sample of " +
                             values);
        }
    }
    // The fast search counts combinations instead of visiting each, so this limit does not apply
    // to it.
    if (o.search != SearchMode::Fast) {
        // Worked out in floating point, where large requests do not overflow. With 11 values, 32
        // sections and 1000 levels, 4 answers give about 4.7e8 combinations and pass; 6 answers
        // give about 5.7e10 and are refused.
        const double enumerated =
            std::pow(static_cast<double>(n), o.answers) * o.sections * o.count;
        if (enumerated > kMaxEnumerated) {
            char figures[64];
            std::snprintf(figures, sizeof figures, "%.3g combinations, more than the %.3g",
                          enumerated, kMaxEnumerated);
            throw UsageError(std::string("--search ") +
                             (o.search == SearchMode::Exhaustive ? "exhaustive" : "compute") +
                             " would look at " + figures +
                             " allowed: use the fast search, fewer levels or fewer answer values");
        }
    }
}

GenerateOptions Parse(std::span<const std::string> arguments) {
    GenerateOptions o;
    // Makes the handler for an option that takes one whole number. The target is held by
    // reference, so it must be a field of o, which lives until parsing is done; name and bounds
    // are copied because the handler outlives this call.
    const auto whole = [](std::int32_t& target, const char* name, std::int64_t low,
                          std::int64_t high) {
        return [&target, name, low, high](std::span<const std::string> v) {
            target = static_cast<std::int32_t>(ParseBounded(name, v[0], low, high));
        };
    };
    // The bounds come from the limits the levels must meet, so drawn answer values cannot lie
    // outside what `check` allows by default.
    const float lowest = kPlayable.minSample;
    const float highest = kPlayable.maxSample;
    const std::map<std::string, Option> options{
        {"--sections", {1, true, whole(o.sections, "--sections", 1, kPlayable.maxSamples)}},
        {"--waves", {1, true, whole(o.waves, "--waves", 1, kPlayable.maxWaves)}},
        {"--answers", {1, true, whole(o.answers, "--answers", 1, kPlayable.maxWaves)}},
        {"--range",
         {2, true,
          [&](auto v) {
              o.range[0] = ParseDecimal("--range", v[0], lowest, highest);
              o.range[1] = ParseDecimal("--range", v[1], lowest, highest);
          }}},
        {"--values",
         {2, true,
          [&](auto v) {
              const auto low = static_cast<std::int64_t>(lowest);
              const auto high = static_cast<std::int64_t>(highest);
              o.values[0] = static_cast<std::int32_t>(ParseBounded("--values", v[0], low, high));
              // Both bounds are one higher than for LOW because HIGH itself is not drawn: with
              // samples from -5 to 5, a target of 5 needs a HIGH of 6.
              o.values[1] =
                  static_cast<std::int32_t>(ParseBounded("--values", v[1], low + 1, high + 1));
          }}},
        {"--count", {1, false, whole(o.count, "--count", 1, kMaxCount)}},
        {"--seed",
         {1, false,
          [&](auto v) {
              o.seed = static_cast<std::uint32_t>(ParseBounded("--seed", v[0], 0, UINT32_MAX));
          }}},
        {"--search", {1, false, [&](auto v) { o.search = ParseSearch(v[0]); }}},
        {"--unique", {0, false, [&](auto) { o.unique = true; }}},
        {"-o", {1, false, [&](auto v) { o.output = ParseOutput(v[0]); }}},
    };
    ParseOptions("generate", arguments, options, NoArguments("generate"));
    // Has to follow ParseOptions: it compares options with each other, and they may come in any
    // order.
    CheckTogether(o);
    return o;
}

// Returns the first level drawn, or with --unique the first that has no solution problems. Each
// try takes further numbers from the same random source, so a retry is a new level and moves on
// what later levels are drawn from.
WavesLevel Draw(const LevelsGenerator& generator, const GenerateOptions& options,
                platform::RandomSource& random) {
    for (std::int32_t draw = 0; draw < kMaxUniqueDraws; ++draw) {
        WavesLevel level = generator.GenerateLevel(options.sections, options.answers, options.waves,
                                                   options.range, options.values, random);
        // Without --unique the test ends at the first half, and the solver is not run.
        if (!options.unique || FindSolutionProblems(SolveLevel(level, kPlayable)).empty()) {
            return level;
        }
    }
    throw platform::InvalidOperationError("no level of " + std::to_string(kMaxUniqueDraws) +
                                          " draws had a single answer");
}

int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    const GenerateOptions options = Parse(arguments);
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    // Goes to the error stream, since standard output may be carrying the level list.
    if (!options.seed) {
        err << "zarvello-levels: seed " << seed << "\n";
    }
    platform::Engine engine({.seed = seed, .echoLog = false});
    auto& generator = engine.CreateObject("Generator").AddComponent<LevelsGenerator>();
    generator.searchMode = options.search;
    // The search program is made only for the mode that needs it, and before the first draw.
    if (options.search == SearchMode::Compute) {
        generator.computeShader = CreateCombinationSearchProgram();
    }

    LevelOutput output(options.output, out);
    std::int64_t tenthsDone = 0;
    for (std::int32_t i = 0; i < options.count; ++i) {
        // Any failure, from drawing or from adding to the output, is reported with the level's
        // number, counted from 0. The return skips Finish, so the list is not completed.
        try {
            output.Add(Draw(generator, options, engine.Random()));
        } catch (const std::exception& error) {
            err << "zarvello-levels: level " << i << ": " << error.what() << "\n";
            return kExitFailed;
        }
        // Rounded down and computed in 64 bits. With 25 levels, the first tenth is reached at
        // level 3 (30 / 25 = 1) and the second at level 5.
        const std::int64_t tenths = (i + 1) * std::int64_t{10} / options.count;
        // With at least kProgressBatch levels, one level adds no more than one tenth, so no tenth
        // is skipped and ten lines are printed in all.
        if (options.count >= kProgressBatch && tenths > tenthsDone) {
            err << "zarvello-levels: " << i + 1 << " of " << options.count << " levels\n";
            tenthsDone = tenths;
        }
    }
    output.Finish();
    return kExitOk;
}

}  // namespace

// Parse takes its bounds from kPlayable and the constants above, but this text spells them out, so
// a change to either must be repeated here.
const LevelsCommand kGenerateCommand{
    "generate",
    "usage: zarvello-levels generate --sections N --waves N --answers N --range LOW HIGH\n"
    "                                --values LOW HIGH [--count N] [--seed S]\n"
    "                                [--search fast|exhaustive|compute] [--unique] [-o FILE]\n"
    "\n"
    "Writes COUNT levels as a JSON level list, each level as it is drawn, every one a level\n"
    "`check` passes. The ranges are the puzzle scene's:\n"
    "  --sections N      samples per wave, 1 to 32\n"
    "  --waves N         waves in a level, answer waves included, 1 to 6\n"
    "  --answers N       answer waves, 1 to --waves\n"
    "  --range LOW HIGH  answer values LOW, LOW + 1, ... up to HIGH, from -5 to 5; distractor\n"
    "                    samples whole numbers from LOW up to but not HIGH, both rounded\n"
    "  --values LOW HIGH target samples, whole numbers in [LOW, HIGH), never 0: LOW -5 to 5,\n"
    "                    HIGH above LOW up to 6; every one a sum of N answer values\n"
    "  --count N         levels, 1 to 50000 (default 1); at the largest shape, 50000\n"
    "                    levels make a file of 52 MB, within the 64 MB that check reads\n"
    "  --seed S          0 to 4294967295 (default: one from the system, reported); the same\n"
    "                    seed gives the same bytes with the fast and the exhaustive search\n"
    "  --search MODE     fast (default): counts the combinations of answer values;\n"
    "                    exhaustive: looks at every one; compute: every one, with the\n"
    "                    compute kernel. The last two take at most 1e10 combinations in all.\n"
    "  --unique          draws a level again (up to 10000 times) until one set of waves\n"
    "                    solves it and no shifted set is easier\n"
    "  -o FILE           the file to write (default standard output)\n",
    Run,
};
