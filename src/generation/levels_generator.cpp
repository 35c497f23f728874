#include "generation/levels_generator.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <thread>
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
    CheckRangeEntries(range.size(), "value range");
    return LevelsGenerator::GenerateRange(range[0], range[1]);
}

// The nearest whole number, halves to the even one.
std::int32_t RoundToInt(float value) {
    const float rounded = std::nearbyint(value);
    if (!(rounded >= -2147483648.0f && rounded < 2147483648.0f)) {
        throw platform::OverflowError("The value range end " + platform::FloatToText(value) +
                                      " is no 32-bit whole number when rounded");
    }
    return static_cast<std::int32_t>(rounded);
}

// Bit for bit: what was kept for 0 must not answer for -0.
bool SameValues(const std::vector<float>& kept, const std::vector<float>& values) {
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

    const platform::Vec2i bounds{RoundToInt(valuesRange[0]), RoundToInt(valuesRange[1])};
    std::vector<Wave> waves = answers;
    if (allWaves > answerWaves) {
        CheckDistractorsCanDiffer(sections, bounds, answers, answer);
    }
    for (std::int32_t slot = answerWaves; slot < allWaves; ++slot) {
        Wave distractor;
        do {
            distractor = Wave::RandomWave(sections, bounds, random);
        } while (IsAnswerWave(distractor, answers, answer));
        waves.push_back(distractor);
    }
    Extensions::Shuffle(waves, random);

    std::vector<std::int32_t> answerIDs;
    for (const Wave& answerWave : answers) {
        std::int32_t position = 0;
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
    CheckTargetCanBeDrawn(sections, targetRange);
    Wave target;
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
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::vector<float> combination =
            searchMode == SearchMode::Compute
                ? RandomValueCombinations(waves, range, values[i], random)
                : RandomValueCombinationsCPU(waves, range, values[i], random);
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
    if (searchMode != SearchMode::Exhaustive) {
        if (const CombinationCounter* counter = CounterFor(values, waves)) {
            const std::int32_t count = counter->Count(targetValue);
            if (count == 0) {
                ThrowNoCombination(waves, values, targetValue);
            }
            return counter->Unrank(targetValue, random.Range(0, count));
        }
    }
    const std::vector<std::int32_t> matches = MatchingCombinations(values, waves, targetValue);
    if (matches.empty()) {
        ThrowNoCombination(waves, values, targetValue);
    }
    const std::int32_t pick = random.Range(0, static_cast<std::int32_t>(matches.size()));
    return CombinationAt(values, waves, matches[static_cast<std::size_t>(pick)]);
}

const CombinationCounter* LevelsGenerator::CounterFor(const std::vector<float>& values,
                                                      std::int32_t waves) const {
    // Bit for bit: a table of 0 must not answer for one of -0.
    const auto sameValues = [&values](const std::vector<float>& kept) {
        return kept.size() == values.size() &&
               std::equal(kept.begin(), kept.end(), values.begin(),
                          [](float a, float b) { return FloatBits(a) == FloatBits(b); });
    };
    if (!countingTable_ || countingTable_->waves != waves || !sameValues(countingTable_->values)) {
        countingTable_.reset();
        countingTable_ = CountingTable{values, waves, CombinationCounter::Create(values, waves)};
    }
    return countingTable_->counter ? &*countingTable_->counter : nullptr;
}

std::vector<float> LevelsGenerator::RandomValueCombinations(std::int32_t waves,
                                                            std::span<const float> range,
                                                            float targetValue,
                                                            platform::RandomSource& random) const {
    if (!computeShader) {
        throw platform::NullReferenceError("The levels generator has no compute program");
    }
    const std::vector<float> values = ValueList(range);
    return GetRandomRow(waves, RowsFor(values, waves, targetValue), random);
}

namespace {

// Where `value`, one of the rising list's, stands in it: the list counts up in steps of about 1.
std::uint32_t PositionOf(const std::vector<float>& values, float value) {
    const auto last = static_cast<long>(values.size()) - 1;
    long p = std::clamp(std::lrint(value - values.front()), 0L, last);
    while (p < last && values[static_cast<std::size_t>(p)] < value) {
        ++p;
    }
    while (p > 0 && values[static_cast<std::size_t>(p)] > value) {
        --p;
    }
    return static_cast<std::uint32_t>(p);
}

// Runs part(i) for i in [0, parts), on threads of their own but the first; a part whose thread
// cannot be started runs here.
template <class Part>
void InParts(std::size_t parts, const Part& part) {
    std::vector<std::thread> helpers;
    helpers.reserve(parts - 1);
    for (std::size_t i = 1; i < parts; ++i) {
        try {
            helpers.emplace_back([&part, i] { part(i); });
        } catch (const std::system_error&) {
            part(i);
        }
    }
    part(0);
    for (auto& helper : helpers) {
        helper.join();
    }
}

// Rows below this are ordered on the calling thread: starting threads would cost more.
constexpr std::size_t kRowsPerPart = 16384;

// The found rows in the enumeration's order, whatever order the threads appended them in. A row
// counts as found when one of its values is not 0 (a combination for a target other than 0
// always has one). Each row marks its combination's index, rebuilt from where its values stand
// in the list, in a bitmap read back in order: linear, where sorting rows of floats took longer
// than the search itself. Big searches mark and read back on every core, each part of the
// bitmap written to its own place in the result.
std::vector<CombinationRow> InEnumerationOrder(const std::vector<CombinationRow>& rows,
                                               const std::vector<float>& values,
                                               std::int32_t waves) {
    const auto n = static_cast<std::uint32_t>(values.size());
    const auto total = static_cast<std::uint32_t>(CombinationTotal(values.size(), waves));
    const std::size_t words = total / 64 + 1;
    const std::size_t parts = std::clamp<std::size_t>(
        rows.size() / kRowsPerPart, 1, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::atomic<std::uint64_t>> marked(words);
    InParts(parts, [&](std::size_t part) {
        for (std::size_t r = rows.size() * part / parts; r < rows.size() * (part + 1) / parts;
             ++r) {
            const CombinationRow& row = rows[r];
            if (row == CombinationRow{}) {
                continue;
            }
            std::uint32_t index = 0;
            for (std::int32_t k = 0; k < waves; ++k) {
                index = index * n + PositionOf(values, row[static_cast<std::size_t>(k)]);
            }
            marked[index / 64].fetch_or(std::uint64_t{1} << (index % 64),
                                        std::memory_order_relaxed);
        }
    });
    // Where each part's rows start in the result.
    std::vector<std::size_t> first(parts + 1);
    for (std::size_t part = 0; part < parts; ++part) {
        first[part + 1] = first[part];
        for (std::size_t word = words * part / parts; word < words * (part + 1) / parts; ++word) {
            first[part + 1] += static_cast<std::size_t>(
                std::popcount(marked[word].load(std::memory_order_relaxed)));
        }
    }
    std::vector<CombinationRow> ordered(first[parts]);
    InParts(parts, [&](std::size_t part) {
        std::size_t next = first[part];
        for (std::size_t word = words * part / parts; word < words * (part + 1) / parts; ++word) {
            for (std::uint64_t bits = marked[word].load(std::memory_order_relaxed); bits != 0;
                 bits &= bits - 1) {
                auto index = static_cast<std::uint32_t>(word * 64 + std::countr_zero(bits));
                CombinationRow& row = ordered[next++];
                for (std::int32_t k = waves; k-- > 0; index /= n) {
                    row[static_cast<std::size_t>(k)] = values[index % n];
                }
            }
        }
    });
    return ordered;
}

}  // namespace

const std::vector<CombinationRow>& LevelsGenerator::RowsFor(const std::vector<float>& values,
                                                            std::int32_t waves,
                                                            float target) const {
    if (!foundRows_ || foundRows_->waves != waves || !SameValues(foundRows_->values, values)) {
        foundRows_ = FoundRows{values, waves, {}};
    }
    auto& byTarget = foundRows_->byTarget;
    auto found = byTarget.find(target);
    if (found == byTarget.end()) {
        found = byTarget
                    .emplace(target, InEnumerationOrder(
                                         FindCombinationRows(*computeShader, values, waves, target),
                                         values, waves))
                    .first;
    }
    return found->second;
}

std::vector<float> LevelsGenerator::GetRandomRow(std::int32_t waves,
                                                 const std::vector<CombinationRow>& found,
                                                 platform::RandomSource& random) {
    if (found.empty()) {
        throw platform::ArgumentOutOfRangeError(
            "None of the rows of the compute search holds a combination");
    }
    const CombinationRow& row =
        found[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(found.size())))];
    return std::vector<float>(row.begin(), row.begin() + waves);
}

std::vector<float> LevelsGenerator::GenerateRange(float min, float max) {
    std::vector<float> values;
    if (max - min >= 0 && max - min < 16777216) {
        values.reserve(static_cast<std::size_t>(max - min) + 1);
    }
    for (float value = min; value <= max;) {
        values.push_back(value);
        const float next = value + 1;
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
        const std::int32_t k = random.Range(0, static_cast<std::int32_t>(remaining.size()));
        drawn.push_back(remaining[static_cast<std::size_t>(k)]);
        remaining.erase(remaining.begin() + k);
    }
    return drawn;
}
