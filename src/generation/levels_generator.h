#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/wave.h"
#include "core/waves_level.h"
#include "generation/combination_counter.h"
#include "generation/combination_kernel.h"
#include "platform/compute.h"
#include "platform/random.h"
#include "platform/scene.h"

// How the generator finds a combination of answer values for a target sample.
enum class SearchMode {
    // Counts and unranks the combinations; falls back to Exhaustive for value lists whose
    // float sums might round. Same results as Exhaustive for the same draws.
    Fast,
    // Enumerates all n^A combinations on the processor.
    Exhaustive,
    // Enumerates them with the kernels of `computeShader`, every match kept in enumeration
    // order: the same results as Exhaustive for the same draws.
    Compute,
};

// Creates puzzle levels at random, backwards from the target: a target wave without zero
// samples, then per section a combination of answer values summing to the target's sample, then
// distractors, all shuffled. Every draw comes from the random source passed in, in this order:
// target, one pick per section, distractors, shuffle.
//
// Failures throw before any draw that could never end (see generation_guards.h): a target
// range that gives only 0, a distractor range whose waves all equal the answers, no
// combination for a target sample, too few range entries, fewer waves than answer waves.
class LevelsGenerator : public platform::Component {
  public:
    static constexpr std::int32_t THREADS = kCombinationThreads;
    static constexpr std::int32_t MAX_WAVE_LENGTH = kCombinationRowLength;

    // Configuration text; nothing reads it.
    std::string configAsset;
    // Holds the kernel "CSMain" of the compute search (combination_kernel.h).
    std::shared_ptr<platform::ComputeProgram> computeShader;
    SearchMode searchMode = SearchMode::Fast;

    // A level of `allWaves` waves of `sections` samples, `answerWaves` of which sum to its
    // answer. Answer values are valuesRange[0], valuesRange[0] + 1, … up to valuesRange[1];
    // distractor samples are whole numbers in [round(valuesRange[0]), round(valuesRange[1]))
    // (halves to even); target samples are whole numbers in [values[0], values[1]), never 0.
    WavesLevel GenerateLevel(std::int32_t sections, std::int32_t answerWaves, std::int32_t allWaves,
                             std::span<const float> valuesRange,
                             std::span<const std::int32_t> values,
                             platform::RandomSource& random) const;

    // Draws the target and returns the `waves` answer waves summing to it.
    std::vector<Wave> GenerateWaves(std::int32_t sections, std::int32_t waves,
                                    std::span<const float> range,
                                    std::span<const std::int32_t> values,
                                    platform::RandomSource& random) const;

    // `waves` answer waves whose sample-wise sum is `values`.
    std::vector<Wave> GenerateAnswers(std::int32_t waves, std::span<const float> range,
                                      std::span<const float> values,
                                      platform::RandomSource& random) const;

    // A combination of `waves` values of GenerateRange(range[0], range[1]) whose float sum is
    // `targetValue`, picked uniformly among all of them in enumeration order
    // (combination_enumeration.h) with one draw. Counts them (combination_counter.h) unless
    // searchMode is Exhaustive or the sums might round, else enumerates them. Throws
    // ArgumentOutOfRangeError when there is none, OverflowError when n^waves exceeds 32 bits.
    std::vector<float> RandomValueCombinationsCPU(std::int32_t waves, std::span<const float> range,
                                                  float targetValue,
                                                  platform::RandomSource& random) const;

    // The same search on `computeShader`: one of the found rows, uniformly. A combination of
    // zeros only is never picked, which matters only for a target of 0. The rows of each target
    // are searched once for the value list and wave count in use, every target a level needs in
    // one pass, and kept in enumeration order, so a run dispatches at most once per level and
    // picks exactly what the exhaustive search picks.
    std::vector<float> RandomValueCombinations(std::int32_t waves, std::span<const float> range,
                                               float targetValue,
                                               platform::RandomSource& random) const;

    // min, min + 1, … while not above max, by repeated float addition. Throws
    // ArgumentOutOfRangeError where adding 1 no longer changes the value (beyond 2^24 or
    // infinite), which would never end.
    static std::vector<float> GenerateRange(float min, float max);

    // `values` distinct positions of `array`, drawn without replacement, in draw order.
    // A count of 0 or less draws none; throws ArgumentOutOfRangeError past the array's size.
    template <class Array>
    static std::vector<std::int32_t> RandomIndex(const Array& array, std::int32_t values,
                                                 platform::RandomSource& random) {
        return RandomPositions(static_cast<std::int32_t>(std::size(array)), values, random);
    }

  private:
    // The counting table of a value list and wave count, or none where sums might round. Every
    // sample of a run asks for the same one, and building it costs more than a search with it,
    // so the last one is kept.
    struct CountingTable {
        std::vector<float> values;
        std::int32_t waves;
        std::optional<CombinationCounter> counter;
    };
    const CombinationCounter* CounterFor(const std::vector<float>& values,
                                         std::int32_t waves) const;
    mutable std::optional<CountingTable> countingTable_;

    // The compute search's rows per target, sorted, for one value list and wave count.
    struct FoundRows {
        std::vector<float> values;
        std::int32_t waves;
        std::map<float, OrderedCombinationRows> byTarget;
    };
    const OrderedCombinationRows& RowsFor(const std::vector<float>& values, std::int32_t waves,
                                          float target) const;
    // Every target of a level not yet searched, searched in one pass, as each would be by
    // RowsFor.
    void FindRowsOfEvery(std::int32_t waves, std::span<const float> range,
                         std::span<const float> targets) const;
    mutable std::optional<FoundRows> foundRows_;

    static std::vector<std::int32_t> RandomPositions(std::int32_t length, std::int32_t values,
                                                     platform::RandomSource& random);
    // One of the found rows (RowsFor's) at a uniform random index: its first `waves` values.
    static std::vector<float> GetRandomRow(std::int32_t waves, const OrderedCombinationRows& found,
                                           platform::RandomSource& random);
};
