#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/waves_level.h"

// What the puzzle scene can play; the defaults are its own.
struct LevelLimits {
    // Its wave buttons.
    std::int32_t maxWaves = 6;
    // The bounds the player's sum is clamped to: a target sample beyond them is never reached.
    float minSample = -5;
    float maxSample = 5;
    // The most sections its play area draws: 32 keep each section over 1/33 of the play area's
    // width (about 30 of the layout's 1080 units) and its grid at 33 lines.
    std::int32_t maxSamples = 32;
};

// Every way the level breaks what play relies on, one sentence each, phrased to follow a
// "level 3: " prefix; empty for a playable level. Looked for, in this order:
// - no waves at all;
// - the answer or a wave without a sample array, an answer without samples;
// - a wave whose length differs from the answer's (or, without an answer array, the first wave's);
// - an answerIDs entry that is no position in waves;
// - answerIDs that name one wave more often than the level holds it, so no set of buttons can
//   be switched on for them (checked only when the arrays and positions above are sound and
//   the answer is inside the bounds);
// - else waves at answerIDs that, switched on unshifted, do not solve the level as play tests it
//   (Board::Solved, clamped into [minSample, maxSample]);
// - a zero sample in the answer (generated answers never hold one);
// - answer samples outside [minSample, maxSample];
// - more than maxSamples samples in the answer;
// - more than maxWaves waves.
std::vector<std::string> FindLevelProblems(const WavesLevel& level, const LevelLimits& limits);
