/*
 * Collects what keeps a level from being played, as sentences in one list, and goes on after the
 * first problem. FindLevelProblems runs the checks in a fixed order, which callers can notice: the
 * level code reports only the first entry. The checks of the answer ids and of the bounds also
 * return a verdict, and the level is tried on a Board only when both allow it.
 */
#include "core/level_check.h"

#include <algorithm>
#include <cstddef>

#include "core/board.h"
#include "platform/float_text.h"

namespace {

// Joins the numbers as "0, 2, 5"; an empty list gives an empty text.
std::string List(const std::vector<std::int32_t>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        text += (i > 0 ? ", " : "") + std::to_string(numbers[i]);
    }
    return text;
}

void CheckArrays(const WavesLevel& level, std::vector<std::string>& problems) {
    if (level.waves.empty()) {
        problems.push_back("the level has no waves");
    }
    // A missing array and an empty one are different problems, and the length is asked only when
    // there is an array.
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

// Measures every wave against one reference: the answer, or else the first wave that holds an
// array. Waves without an array are passed over, as CheckArrays has already named them.
void CheckLengths(const WavesLevel& level, std::vector<std::string>& problems) {
    const Wave* reference = level.answer.HasArray() ? &level.answer : nullptr;
    std::string referenceName = "the answer";
    for (std::size_t i = 0; i < level.waves.size() && reference == nullptr; ++i) {
        if (level.waves[i].HasArray()) {
            reference = &level.waves[i];
            referenceName = "wave " + std::to_string(i);
        }
    }
    // No array anywhere, so there is nothing to compare.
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
    // Signed and 64 bits wide, so that a negative id compares as negative instead of turning into
    // a huge position.
    const auto count = static_cast<std::int64_t>(level.waves.size());
    for (std::size_t i = 0; i < level.answerIDs.size(); ++i) {
        const std::int32_t id = level.answerIDs[i];
        if (id < 0 || id >= count) {
            problems.push_back("answerIDs[" + std::to_string(i) + "] is " + std::to_string(id) +
                               ", which is no position among the " + std::to_string(count) +
                               " waves");
            summable = false;
        } else if (!level.waves[static_cast<std::size_t>(id)].HasArray()) {
            // Stops the sum without adding a problem, because CheckArrays has already reported
            // this wave.
            summable = false;
        }
    }
    return summable;
}

// The buttons a hint or the wave test takes for the answer's: switched on, they must solve the
// level as play tests it.
void CheckSum(const WavesLevel& level, const LevelLimits& limits,
              std::vector<std::string>& problems) {
    Board board(level);
    const std::vector<bool> correct = board.CorrectSeats();
    // Each id needs a seat of its own. With answerIDs [1, 1] and no second wave equal to wave 1,
    // only one seat is marked, and 1 is less than 2.
    if (static_cast<std::size_t>(std::count(correct.begin(), correct.end(), true)) <
        level.answerIDs.size()) {
        problems.push_back("answerIDs [" + List(level.answerIDs) +
                           "] name a wave more often than the level holds it, so no set of "
                           "buttons adds up to the answer");
        // With a button short, the sum would be wrong anyway, and a second message would only
        // repeat the cause.
        return;
    }
    for (std::size_t i = 0; i < correct.size(); ++i) {
        if (correct[i]) {
            board.SwitchOn(static_cast<std::int32_t>(i));
        }
    }
    // The same bounds go to the test and to the message, so the sum shown is the clamped one.
    const SumBounds bounds{limits.minSample, limits.maxSample};
    if (!board.Solved(bounds)) {
        problems.push_back("the waves at answerIDs [" + List(level.answerIDs) + "] add up to " +
                           board.Sum(bounds).ToString() + " instead of the answer " +
                           level.answer.ToString());
    }
}

// Lists the positions of all zeros in one sentence; a negative zero compares equal to 0 and is
// listed too.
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

// True when every sample of the answer is inside the bounds.
bool CheckBounds(const Wave& answer, const LevelLimits& limits,
                 std::vector<std::string>& problems) {
    std::vector<std::int32_t> positions;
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
    // The caller needs this verdict before it can decide on the sum.
    return positions.empty();
}

}  // namespace

// Each check appends to the same list, so the order of the calls is the order of the messages. A
// new check has to cope with levels that earlier checks found broken, since nothing returns early.
std::vector<std::string> FindLevelProblems(const WavesLevel& level, const LevelLimits& limits) {
    std::vector<std::string> problems;
    CheckArrays(level, problems);
    CheckLengths(level, problems);
    const bool summable = CheckAnswerIds(level, problems);
    if (level.answer.HasArray()) {
        // Problems listed in order; a sum against an answer out of reach says nothing more.
        std::vector<std::string> bounds;
        // Run ahead of CheckSum for its verdict, but written to a list of its own, which is
        // appended after the zero samples to keep the documented order.
        const bool reachable = CheckBounds(level.answer, limits, bounds);
        // Without valid ids there are no waves to add, and an answer outside the bounds cannot be
        // met by a clamped sum.
        if (summable && reachable) {
            CheckSum(level, limits, problems);
        }
        CheckZeros(level.answer, problems);
        problems.insert(problems.end(), bounds.begin(), bounds.end());
        // Asked only when the answer has an array; the limit itself is allowed, so 32 samples pass
        // with the default and 33 do not.
        if (level.answer.Length() > limits.maxSamples) {
            problems.push_back("the answer has " + std::to_string(level.answer.Length()) +
                               " samples, more than the " + std::to_string(limits.maxSamples) +
                               " the play area draws");
        }
    }
    // Widened to a signed type, so the count is not compared with a limit turned unsigned.
    if (static_cast<std::int64_t>(level.waves.size()) > limits.maxWaves) {
        problems.push_back("the level has " + std::to_string(level.waves.size()) +
                           " waves, more than the " + std::to_string(limits.maxWaves) +
                           " wave buttons");
    }
    return problems;
}
