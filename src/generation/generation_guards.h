#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/wave.h"
#include "platform/math.h"

// Refusals of input on which level generation would fail part-way or never finish. None of
// them draws a random number, so valid input gets exactly the draws it would get unguarded.

// Throws ArgumentOutOfRangeError when a range array has fewer than the two entries low and high.
// `name` says which range it is.
void CheckRangeEntries(std::size_t entries, const char* name);

// Throws ArgumentOutOfRangeError when `valuesRange` or `values` has fewer than two entries, when
// `sections` or `answerWaves` is negative, or when `allWaves` is below `answerWaves`.
void CheckLevelArguments(std::int32_t sections, std::int32_t answerWaves, std::int32_t allWaves,
                         std::span<const float> valuesRange, std::span<const std::int32_t> values);

// Draws of a target that a level may take on average before one has no zero sample.
inline constexpr double kMaxExpectedTargetDraws = 1e6;

// Throws ArgumentError when every sample a target of `sections` samples can draw from
// [values.x, values.y) is 0, so the target would be redrawn for ever, or when a target without
// a zero sample takes more than kMaxExpectedTargetDraws draws on average: (k / (k - 1)) to the
// power `sections` for k values 0 among them, 2^40 for 40 sections of -1 and 0.
void CheckTargetCanBeDrawn(std::int32_t sections, platform::Vec2i values);

// Throws ArgumentError when every wave of `sections` samples drawn from [bounds.x, bounds.y)
// equals an answer wave or the answer: a distractor would be redrawn for ever.
void CheckDistractorsCanDiffer(std::int32_t sections, platform::Vec2i bounds,
                               const std::vector<Wave>& answers, const Wave& answer);

// Whether a drawn distractor must be drawn again: it equals an answer wave or the answer.
bool IsAnswerWave(const Wave& wave, const std::vector<Wave>& answers, const Wave& answer);

// The failure of a search that finds no combination summing to `target`: an
// ArgumentOutOfRangeError naming the values and the target.
[[noreturn]] void ThrowNoCombination(std::int32_t components, std::span<const float> values,
                                     float target);
