#pragma once

#include <cstdint>
#include <vector>

#include "core/wave.h"
#include "platform/assets.h"

// One level: candidate waves in button order, the target, and the positions of the candidates
// whose unshifted sum equals the target.
struct WavesLevel {
    std::vector<Wave> waves;
    Wave answer;
    std::int32_t answerWavesAmount = 0;
    std::vector<std::int32_t> answerIDs;
};

// The root of a level list in play order, as stored in JSON.
struct WavesLevels {
    std::vector<WavesLevel> levels;
};

// The data asset that ships the levels.
class ScriptableWavesLevels : public platform::Asset {
  public:
    std::vector<WavesLevel> levels;
};
