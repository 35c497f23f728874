/*
 * Builds a level from its target back to its waves. GenerateLevel checks its arguments, gets the
 * answer waves through GenerateWaves and GenerateAnswers, then adds distractors, shuffles and
 * looks up where the answers ended up. For each section GenerateAnswers uses either the processor
 * search, which counts or enumerates, or the compute search; both spend one draw on an index into
 * an ordered set of matches. The caches countingTable_ and foundRows_ each serve one value list
 * and wave count at a time. Const methods overwrite them, so threads sharing a generator need a
 * lock around it.
 */
#include "generation/levels_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/extensions.h"
#include "core/float_bits.h"
#include "generation/combination_counter.h"
#include "generation/combination_enumeration.h"
#include "generation/generation_guards.h"
#include "platform/errors.h"
#include "platform/float_text.h"

namespace {

// The answer values of a [low, high] range given as an array.
std::vector<float> ValueList(std::span<const float> range) {
    // Has to come before the two reads below, since indexing a span past its end is undefined.
    CheckRangeEntries(range.size(), "value range");
    return LevelsGenerator::GenerateRange(range[0], range[1]);
}

// The nearest whole number, halves to the even one.
std::int32_t RoundToInt(float value) {
    // Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives
    // 4.
    const float rounded = std::nearbyint(value);
    // Written as a negation so that NaN, which fails both comparisons, is refused too. The upper
    // bound is exclusive because 2^31 is a float but does not fit the integer, and converting it
    // would be undefined.
    if (!(rounded >= -2147483648.0f && rounded < 2147483648.0f)) {
        throw platform::OverflowError("The value range end " + platform::FloatToText(value) +
                                      " is no 32-bit whole number when rounded");
    }
    return static_cast<std::int32_t>(rounded);
}

// Bit for bit: what was kept for 0 must not answer for -0.
bool SameValues(const std::vector<float>& kept, const std::vector<float>& values) {
    // The sizes are compared first because std::equal reads as many entries from `values` as
    // `kept` has.
    return kept.size() == values.size() &&
           std::equal(kept.begin(), kept.end(), values.begin(),
                      [](float a, float b) { return FloatBits(a) == FloatBits(b); });
}

}  // namespace

WavesLevel LevelsGenerator::GenerateLevel(std::int32_t sections, std::int32_t answerWaves,
                                          std::int32_t allWaves, std::span<const float> valuesRange,
                                          std::span<const std::int32_t> values,
                                          platform::RandomSource& random) const {
    CheckLevelArguments(sections, answerWaves, allWaves, valuesRange, values);
    const std::vector<Wave> answers =
        GenerateWaves(sections, answerWaves, valuesRange, values, random);
    Wave answer(0);
    for (const Wave& wave : answers) {
        answer = answer.Add(wave);
    }

    // Distractors are whole numbers below the rounded upper end, while answer values step from the
    // unrounded lower end and may reach the upper one. With a range of 0.5 to 3.5 the answers use
    // 0.5, 1.5, 2.5 and 3.5, the bounds become 0 and 4, and distractor samples run from 0 to 3.
    const platform::Vec2i bounds{RoundToInt(valuesRange[0]), RoundToInt(valuesRange[1])};
    std::vector<Wave> waves = answers;
    // Needed only when a distractor will be drawn; it throws where the redraw loop below could
    // never end.
    if (allWaves > answerWaves) {
        CheckDistractorsCanDiffer(sections, bounds, answers, answer);
    }
    for (std::int32_t slot = answerWaves; slot < allWaves; ++slot) {
        Wave distractor;
        // A distractor that matches an answer wave or their sum is drawn again, and each retry
        // takes more numbers from `random`. Distractors are not compared with each other.
        do {
            distractor = Wave::RandomWave(sections, bounds, random);
        } while (IsAnswerWave(distractor, answers, answer));
        waves.push_back(distractor);
    }
    Extensions::Shuffle(waves, random);

    std::vector<std::int32_t> answerIDs;
    for (const Wave& answerWave : answers) {
        std::int32_t position = 0;
        // Needs no end test: `waves` began as a copy of `answers` and was only added to and
        // reordered, so a match exists.
        while (!waves[static_cast<std::size_t>(position)].Equals(answerWave)) {
            ++position;
        }
        answerIDs.push_back(position);
    }
    return WavesLevel{std::move(waves), answer, answerWaves, std::move(answerIDs)};
}

std::vector<Wave> LevelsGenerator::GenerateWaves(std::int32_t sections, std::int32_t waves,
                                                 std::span<const float> range,
                                                 std::span<const std::int32_t> values,
                                                 platform::RandomSource& random) const {
    CheckRangeEntries(values.size(), "target range");
    const platform::Vec2i targetRange{values[0], values[1]};
    // Throws for a target range that can give only 0, which would keep the loop below running
    // forever.
    CheckTargetCanBeDrawn(sections, targetRange);
    Wave target;
    // One zero sample discards the whole wave, not just that sample: a draw of 2, 0, 3 is thrown
    // away and all three sections are drawn anew.
    do {
        target = Wave::RandomWave(sections, targetRange, random);
    } while (target.Zeros() > 0);
    return GenerateAnswers(waves, range, target.Points(), random);
}

std::vector<Wave> LevelsGenerator::GenerateAnswers(std::int32_t waves, std::span<const float> range,
                                                   std::span<const float> values,
                                                   platform::RandomSource& random) const {
    std::vector<Wave> answers;
    for (std::int32_t j = 0; j < waves; ++j) {
        answers.emplace_back(static_cast<std::int32_t>(values.size()));
    }
    // Searches the level's distinct targets in one pass up front, so that the calls in the loop
    // below find their rows already kept.
    if (searchMode == SearchMode::Compute) {
        FindRowsOfEvery(waves, range, values);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::vector<float> combination =
            searchMode == SearchMode::Compute
                ? RandomValueCombinations(waves, range, values[i], random)
                : RandomValueCombinationsCPU(waves, range, values[i], random);
        // The combination belongs to one section and is spread across the waves, its entry j going
        // to wave j. For targets 3 and -1 with two waves, the combinations (1, 2) and (0, -1) give
        // the waves {1, 0} and {2, -1}, which add up to {3, -1}.
        for (std::int32_t j = 0; j < waves; ++j) {
            answers[static_cast<std::size_t>(j)].SetValue(static_cast<std::int32_t>(i),
                                                          combination[static_cast<std::size_t>(j)]);
        }
    }
    return answers;
}

std::vector<float> LevelsGenerator::RandomValueCombinationsCPU(
    std::int32_t waves, std::span<const float> range, float targetValue,
    platform::RandomSource& random) const {
    const std::vector<float> values = ValueList(range);
    // A null counter means the float sums of this list might round, so control falls through to
    // the enumeration below.
    if (searchMode != SearchMode::Exhaustive) {
        if (const CombinationCounter* counter = CounterFor(values, waves)) {
            // With the values 0, 1, 2 and two waves, a target of 2 has the combinations (0, 2),
            // (1, 1) and (2, 0), so the count is 3 and the draw gives 0, 1 or 2. Unrank builds the
            // chosen one directly, without listing the others.
            const std::int32_t count = counter->Count(targetValue);
            if (count == 0) {
                ThrowNoCombination(waves, values, targetValue);
            }
            return counter->Unrank(targetValue, random.Range(0, count));
        }
    }
    // Holds the numbers of the matching combinations, not their values; CombinationAt turns the
    // picked number back into values. Three values and two waves give 9 combinations to go
    // through.
    const std::vector<std::int32_t> matches = MatchingCombinations(values, waves, targetValue);
    if (matches.empty()) {
        ThrowNoCombination(waves, values, targetValue);
    }
    const std::int32_t pick = random.Range(0, static_cast<std::int32_t>(matches.size()));
    return CombinationAt(values, waves, matches[static_cast<std::size_t>(pick)]);
}

// Returns a pointer into countingTable_, valid until a call with another value list or wave count
// replaces the table.
const CombinationCounter* LevelsGenerator::CounterFor(const std::vector<float>& values,
                                                      std::int32_t waves) const {
    // Bit for bit: a table of 0 must not answer for one of -0.
    const auto sameValues = [&values](const std::vector<float>& kept) {
        return kept.size() == values.size() &&
               std::equal(kept.begin(), kept.end(), values.begin(),
                          [](float a, float b) { return FloatBits(a) == FloatBits(b); });
    };
    if (!countingTable_ || countingTable_->waves != waves || !sameValues(countingTable_->values)) {
        // Releases the old table before the new one is built, so the two are never held together.
        countingTable_.reset();
        // The entry is kept even when Create yields no counter, so a list whose sums might round
        // is not examined again for each section.
        countingTable_ = CountingTable{values, waves, CombinationCounter::Create(values, waves)};
    }
    return countingTable_->counter ? &*countingTable_->counter : nullptr;
}

std::vector<float> LevelsGenerator::RandomValueCombinations(std::int32_t waves,
                                                            std::span<const float> range,
                                                            float targetValue,
                                                            platform::RandomSource& random) const {
    // RowsFor dereferences the program when it has to search, so this test must stay ahead of it.
    if (!computeShader) {
        throw platform::NullReferenceError("The levels generator has no compute program");
    }
    const std::vector<float> values = ValueList(range);
    return GetRandomRow(waves, RowsFor(values, waves, targetValue), random);
}

void LevelsGenerator::FindRowsOfEvery(std::int32_t waves, std::span<const float> range,
                                      std::span<const float> targets) const {
    if (!computeShader) {
        // RandomValueCombinations says so.
        return;
    }
    const std::vector<float> values = ValueList(range);
    // Kept rows are valid for one value list and wave count only; a change of either drops them
    // all.
    if (!foundRows_ || foundRows_->waves != waves || !SameValues(foundRows_->values, values)) {
        foundRows_ = FoundRows{values, waves, {}};
    }
    auto& byTarget = foundRows_->byTarget;
    std::vector<float> missing;
    for (const float target : targets) {
        // Skips targets already searched and repeats within this level: for 3, -1, 3 with -1
        // already kept, only a single 3 is searched.
        if (byTarget.find(target) == byTarget.end() &&
            std::find(missing.begin(), missing.end(), target) == missing.end()) {
            missing.push_back(target);
        }
    }
    if (missing.empty()) {
        return;
    }
    std::vector<OrderedCombinationRows> found =
        FindCombinationRowsInOrder(*computeShader, values, waves, missing);
    for (std::size_t i = 0; i < missing.size(); ++i) {
        // Results are matched to targets by index, so `found` must stay in the order of `missing`.
        byTarget.emplace(missing[i], std::move(found[i]));
    }
}

// Searches a single target if it was not fetched beforehand, as when RandomValueCombinations is
// called directly. The reference survives later insertions, since map nodes do not move, but not
// the replacement of foundRows_.
const OrderedCombinationRows& LevelsGenerator::RowsFor(const std::vector<float>& values,
                                                       std::int32_t waves, float target) const {
    if (!foundRows_ || foundRows_->waves != waves || !SameValues(foundRows_->values, values)) {
        foundRows_ = FoundRows{values, waves, {}};
    }
    auto& byTarget = foundRows_->byTarget;
    auto found = byTarget.find(target);
    if (found == byTarget.end()) {
        found =
            byTarget
                .emplace(target, FindCombinationRowsInOrder(*computeShader, values, waves, target))
                .first;
    }
    return found->second;
}

std::vector<float> LevelsGenerator::GetRandomRow(std::int32_t waves,
                                                 const OrderedCombinationRows& found,
                                                 platform::RandomSource& random) {
    // Thrown before the draw, so a failed search leaves `random` where it was.
    if (found.Count() == 0) {
        throw platform::ArgumentOutOfRangeError(
            "None of the rows of the compute search holds a combination");
    }
    const CombinationRow row = found.At(random.Range(0, found.Count()));
    // A row can be longer than the wave count, and only its first `waves` entries belong to the
    // combination.
    return std::vector<float>(row.begin(), row.begin() + waves);
}

std::vector<float> LevelsGenerator::GenerateRange(float min, float max) {
    std::vector<float> values;
    // Only reserves memory. The bounds keep negative, NaN, infinite and huge spans away from the
    // conversion to size_t; a range of 0.5 to 3 reserves 3 places for 0.5, 1.5 and 2.5. If `max`
    // is below `min`, the loop does not run and the list is empty.
    if (max - min >= 0 && max - min < 16777216) {
        values.reserve(static_cast<std::size_t>(max - min) + 1);
    }
    for (float value = min; value <= max;) {
        values.push_back(value);
        const float next = value + 1;
        // At 16777216 (2^24) adding 1 rounds back to the same float, so the loop would never end.
        // The test comes after the push, so a range whose upper end is exactly 2^24 throws as
        // well.
        if (next == value) {
            throw platform::ArgumentOutOfRangeError(
                "The value range from " + platform::FloatToText(min) + " to " +
                platform::FloatToText(max) + " cannot be counted in steps of 1 past " +
                platform::FloatToText(value));
        }
        value = next;
    }
    return values;
}

std::vector<std::int32_t> LevelsGenerator::RandomPositions(std::int32_t length, std::int32_t values,
                                                           platform::RandomSource& random) {
    // Each draw needs a position left; a count of 0 or less draws nothing.
    if (values > length) {
        throw platform::ArgumentOutOfRangeError("Cannot draw " + std::to_string(values) +
                                                " distinct positions of " + std::to_string(length));
    }
    std::vector<std::int32_t> remaining;
    for (std::int32_t position = 0; position < length; ++position) {
        remaining.push_back(position);
    }
    std::vector<std::int32_t> drawn;
    for (std::int32_t i = 0; i < values; ++i) {
        // The index counts the positions still left, not the original ones. With length 4, drawing
        // index 1 twice takes position 1 from {0, 1, 2, 3}, then position 2 from {0, 2, 3}.
        const std::int32_t k = random.Range(0, static_cast<std::int32_t>(remaining.size()));
        drawn.push_back(remaining[static_cast<std::size_t>(k)]);
        remaining.erase(remaining.begin() + k);
    }
    return drawn;
}
