#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/waves_level.h"

// Every way the level breaks what play relies on, one sentence each, phrased to follow a
// "level 3: " prefix; empty for a playable level. Looked for, in this order:
// - the answer or a wave without a sample array;
// - a wave whose length differs from the answer's (or, without an answer array, the first wave's);
// - an answerIDs entry that is no position in waves;
// - waves at answerIDs that, added unshifted, do not equal the answer exactly (checked only when
//   the arrays and positions above are sound);
// - a zero sample in the answer (generated answers never hold one);
// - more than maxWaves waves, the number of wave buttons in the puzzle scene.
std::vector<std::string> FindLevelProblems(const WavesLevel& level, std::int32_t maxWaves);
