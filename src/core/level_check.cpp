/*
 * Appends one sentence per broken rule to a shared list, so a single call can report several
 * faults instead of stopping at the first. FindLevelProblems runs the checks in a fixed order,
 * which is also the order of the sentences. The checks of arrays, lengths and positions take any
 * level, while those of the answer's samples need its array and run only behind HasArray(). The
 * sum also indexes waves by answerIDs, so it waits until CheckAnswerIds has returned true.
 */
#include "core/level_check.h"

#include <cstddef>

#include "platform/float_text.h"

namespace {

std::string List(const std::vector<std::int32_t>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        text += (i > 0 ? ", " : "") + std::to_string(numbers[i]);
    }
    return text;
}

// An answer without an array and one with zero samples get different sentences, and HasArray() is
// asked first because Length() throws when there is no array. Waves are tested only for the array;
// an empty wave shows up in CheckLengths when the reference has samples.
void CheckArrays(const WavesLevel& level, std::vector<std::string>& problems) {
    if (level.waves.empty()) {
        problems.push_back("the level has no waves");
    }
    if (!level.answer.HasArray()) {
        problems.push_back("the answer has no sample array");
    } else if (level.answer.Length() == 0) {
        problems.push_back("the answer has no samples");
    }
    for (std::size_t i = 0; i < level.waves.size(); ++i) {
        if (!level.waves[i].HasArray()) {
            problems.push_back("wave " + std::to_string(i) + " has no sample array");
        }
    }
}

// Measures every wave against one reference length: an answer of 8 samples with waves of 8, 6 and
// 8 gives one sentence, about wave 1. Waves without an array are passed over, as CheckArrays has
// reported them.
void CheckLengths(const WavesLevel& level, std::vector<std::string>& problems) {
    const Wave* reference = level.answer.HasArray() ? &level.answer : nullptr;
    std::string referenceName = "the answer";
    // Without an answer array, the first wave that holds one becomes the reference, and the loop
    // ends there.
    for (std::size_t i = 0; i < level.waves.size() && reference == nullptr; ++i) {
        if (level.waves[i].HasArray()) {
            reference = &level.waves[i];
            referenceName = "wave " + std::to_string(i);
        }
    }
    if (reference == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < level.waves.size(); ++i) {
        const Wave& wave = level.waves[i];
        if (wave.HasArray() && wave.Length() != reference->Length()) {
            problems.push_back("wave " + std::to_string(i) + " has " +
                               std::to_string(wave.Length()) + " samples but " + referenceName +
                               " has " + std::to_string(reference->Length()));
        }
    }
}

// True when every entry names a wave that holds an array, so the sum can be taken.
bool CheckAnswerIds(const WavesLevel& level, std::vector<std::string>& problems) {
    bool summable = true;
    const auto count = static_cast<std::int64_t>(level.waves.size());
    for (std::size_t i = 0; i < level.answerIDs.size(); ++i) {
        const std::int32_t id = level.answerIDs[i];
        // The range is tested first because the next branch indexes waves with id. Among 3 waves,
        // 0 to 2 pass, while -1 and 3 are reported.
        if (id < 0 || id >= count) {
            problems.push_back("answerIDs[" + std::to_string(i) + "] is " + std::to_string(id) +
                               ", which is no position among the " + std::to_string(count) +
                               " waves");
            summable = false;
        } else if (!level.waves[static_cast<std::size_t>(id)].HasArray()) {
            // No sentence here, since CheckArrays has already named this wave; it only keeps
            // CheckSum from adding it.
            summable = false;
        }
    }
    return summable;
}

// Starts from zeros of the answer's length and adds one wave per entry, so an id listed twice
// counts twice and an empty list leaves the zeros. Add pads the shorter side with 0, so a wave
// longer than the answer lengthens the sum and Equals then fails on the size.
void CheckSum(const WavesLevel& level, std::vector<std::string>& problems) {
    Wave sum(level.answer.Length());
    for (const std::int32_t id : level.answerIDs) {
        sum = sum.Add(level.waves[static_cast<std::size_t>(id)]);
    }
    if (!sum.Equals(level.answer)) {
        problems.push_back("the waves at answerIDs [" + List(level.answerIDs) + "] add up to " +
                           sum.ToString() + " instead of the answer " + level.answer.ToString());
    }
}

// Gathers the positions first so that one sentence covers them all. A negative zero counts too, as
// it compares equal to 0.
void CheckZeros(const Wave& answer, std::vector<std::string>& problems) {
    std::vector<std::int32_t> positions;
    for (std::int32_t i = 0; i < answer.Length(); ++i) {
        if (answer[i] == 0) {
            positions.push_back(i);
        }
    }
    if (!positions.empty()) {
        problems.push_back(std::string("the answer has a zero sample at ") +
                           (positions.size() > 1 ? "positions " : "position ") + List(positions));
    }
}

void CheckBounds(const Wave& answer, const LevelLimits& limits,
                 std::vector<std::string>& problems) {
    std::vector<std::int32_t> positions;
    // Both bounds are inside: with the default limits 5 passes and 5.5 is listed.
    for (std::int32_t i = 0; i < answer.Length(); ++i) {
        // Written so that NaN counts as outside.
        if (!(answer[i] >= limits.minSample && answer[i] <= limits.maxSample)) {
            positions.push_back(i);
        }
    }
    if (!positions.empty()) {
        problems.push_back(std::string("the answer has samples outside ") +
                           platform::FloatToText(limits.minSample) + " to " +
                           platform::FloatToText(limits.maxSample) +
                           ", the bounds the sum is clamped to, so no player can reach it (" +
                           (positions.size() > 1 ? "positions " : "position ") + List(positions) +
                           ")");
    }
}

}  // namespace

std::vector<std::string> FindLevelProblems(const WavesLevel& level, const LevelLimits& limits) {
    std::vector<std::string> problems;
    CheckArrays(level, problems);
    CheckLengths(level, problems);
    const bool summable = CheckAnswerIds(level, problems);
    if (level.answer.HasArray()) {
        if (summable) {
            CheckSum(level, problems);
        }
        CheckZeros(level.answer, problems);
        CheckBounds(level.answer, limits, problems);
        if (level.answer.Length() > limits.maxSamples) {
            problems.push_back("the answer has " + std::to_string(level.answer.Length()) +
                               " samples, more than the " + std::to_string(limits.maxSamples) +
                               " the play area draws");
        }
    }
    // This check stands outside the answer's branch, so too many waves are reported even when the
    // answer has no array.
    if (static_cast<std::int64_t>(level.waves.size()) > limits.maxWaves) {
        problems.push_back("the level has " + std::to_string(level.waves.size()) +
                           " waves, more than the " + std::to_string(limits.maxWaves) +
                           " wave buttons");
    }
    return problems;
}
