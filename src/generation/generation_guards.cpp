/*
 * Rejects, by throwing, level arguments that would make drawing fail or repeat without end. The
 * target and distractor checks count the values a half-open integer range can give and weigh them
 * against the outcomes that force a redraw. IsAnswerWave is the redraw test for distractors, and
 * the distractor check applies it to candidates it builds itself. The functions keep no state
 * between calls.
 */
#include "generation/generation_guards.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/errors.h"
#include "platform/float_text.h"

namespace {

std::string Interval(platform::Vec2i range) {
    return "[" + std::to_string(range.x) + ", " + std::to_string(range.y) + ")";
}

// The values a random integer in [range.x, range.y) can take: the lower bound alone when the
// range is empty.
std::int64_t DrawableCount(platform::Vec2i range) {
    // Widened before subtracting, since a range from -2147483648 to 2147483647 holds 4294967295
    // values, too many for 32 bits. [-3, 3) gives 6.
    return range.y > range.x ? std::int64_t{range.y} - range.x : 1;
}

}  // namespace

// Tests only the number of entries: extra entries pass, and so does a low end above the high one.
void CheckRangeEntries(std::size_t entries, const char* name) {
    if (entries < 2) {
        throw platform::ArgumentOutOfRangeError(std::string("The ") + name +
                                                " needs a low and a high end, not " +
                                                std::to_string(entries) + " entries");
    }
}

void CheckLevelArguments(std::int32_t sections, std::int32_t answerWaves, std::int32_t allWaves,
                         std::span<const float> valuesRange, std::span<const std::int32_t> values) {
    CheckRangeEntries(valuesRange.size(), "value range");
    CheckRangeEntries(values.size(), "target range");
    // Negative counts are array sizes that cannot be.
    if (sections < 0) {
        throw platform::OverflowError("A level cannot have " + std::to_string(sections) +
                                      " sections");
    }
    if (answerWaves < 0) {
        throw platform::OverflowError("A level cannot have " + std::to_string(answerWaves) +
                                      " answer waves");
    }
    // answerWaves is at least 0 by now, so this also catches a negative allWaves. Equal counts
    // pass.
    if (allWaves < answerWaves) {
        throw platform::ArgumentOutOfRangeError("A level of " + std::to_string(allWaves) +
                                                " waves cannot hold " +
                                                std::to_string(answerWaves) + " answer waves");
    }
}

void CheckTargetCanBeDrawn(std::int32_t sections, platform::Vec2i values) {
    if (sections > 0 && values.x == 0 && DrawableCount(values) == 1) {
        throw platform::ArgumentError(
            "The target range " + Interval(values) +
            " gives no whole number but 0, and target samples are never 0");
    }
    const std::int64_t count = DrawableCount(values);
    // Leaves when 0 is not among the values: [1, 5) starts above it, and [-5, 0) gives -5 + 5 = 0,
    // so its top value is -1. Past this point count is at least 2, because a lone 0 was refused
    // above, and the division below cannot be by zero.
    if (sections <= 0 || values.x > 0 || values.x + count <= 0) {
        return;
    }
    // Each sample is 0 with probability 1/count; a target is kept when none is.
    const double draws =
        std::pow(static_cast<double>(count) / static_cast<double>(count - 1), sections);
    // For [-1, 1), count is 2 and the average is 2 to the power of sections: 19 sections give
    // 524288 and pass, 20 give 1048576 and are refused. A power too large for a double becomes
    // infinity and is refused too.
    if (draws > kMaxExpectedTargetDraws) {
        char figures[160];
        std::snprintf(figures, sizeof figures,
                      "about %.3g draws on average (each sample is 0 with probability 1/%lld), "
                      "more than the %.0f allowed",
                      draws, static_cast<long long>(count), kMaxExpectedTargetDraws);
        throw platform::ArgumentError("A target of " + std::to_string(sections) +
                                      " sections without a zero sample from " + Interval(values) +
                                      " takes " + figures +
                                      ": use fewer sections or a wider target range");
    }
}

void CheckDistractorsCanDiffer(std::int32_t sections, platform::Vec2i bounds,
                               const std::vector<Wave>& answers, const Wave& answer) {
    // Only when there are no more drawable waves than forbidden ones can all be forbidden.
    const std::int64_t forbidden = static_cast<std::int64_t>(answers.size()) + 1;
    const std::int64_t values = DrawableCount(bounds);
    std::int64_t drawable = 1;
    // Stops multiplying once the product passes forbidden, which keeps it from overflowing however
    // many sections there are.
    for (std::int32_t i = 0; i < sections && drawable <= forbidden; ++i) {
        drawable *= values;
    }
    if (drawable > forbidden) {
        return;
    }
    // Few enough waves remain to try each one; the first that is no answer proves a distractor can
    // be drawn.
    for (std::int64_t w = 0; w < drawable; ++w) {
        Wave candidate(sections);
        std::int64_t digits = w;
        for (std::int32_t i = 0; i < sections; ++i) {
            // Reads w as a number in base `values`, lowest digit first, so each w gives a
            // different wave. With bounds [-1, 1) and 2 sections, w = 2 has digits 0, 1 and gives
            // samples -1, 0.
            candidate.SetValue(i, static_cast<float>(bounds.x + digits % values));
            digits /= values;
        }
        if (!IsAnswerWave(candidate, answers, answer)) {
            return;
        }
    }
    throw platform::ArgumentError(
        "Every wave of " + std::to_string(sections) + " samples in " + Interval(bounds) +
        " equals an answer wave or the target, so no distractor can be drawn");
}

bool IsAnswerWave(const Wave& wave, const std::vector<Wave>& answers, const Wave& answer) {
    if (wave.Equals(answer)) {
        return true;
    }
    for (const Wave& answerWave : answers) {
        if (wave.Equals(answerWave)) {
            return true;
        }
    }
    return false;
}

void ThrowNoCombination(std::int32_t components, std::span<const float> values, float target) {
    // Shows just the first and last value to keep the message short. The empty case is split off
    // because front() and back() need at least one element.
    const std::string list = values.empty() ? std::string("an empty list")
                                            : platform::FloatToText(values.front()) + " … " +
                                                  platform::FloatToText(values.back());
    throw platform::ArgumentOutOfRangeError("No combination of " + std::to_string(components) +
                                            " values from " + list + " sums to " +
                                            platform::FloatToText(target));
}
