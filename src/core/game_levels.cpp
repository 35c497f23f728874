#include "core/game_levels.h"

#include <string>

#include "platform/errors.h"

const ScriptableWavesLevels& GameLevels::Levels() const {
    if (!gameLevels) {
        throw platform::NullReferenceError("GameLevels has no levels asset");
    }
    return *gameLevels;
}

std::int32_t GameLevels::WavesLevelsAmount() const {
    return static_cast<std::int32_t>(Levels().levels.size());
}

const WavesLevel& GameLevels::GetWavesLevel(std::int32_t i) const {
    if (i < 0 || i >= WavesLevelsAmount()) {
        throw platform::ArgumentOutOfRangeError("Level " + std::to_string(i) +
                                                " is outside the catalogue of " +
                                                std::to_string(WavesLevelsAmount()) + " levels");
    }
    return Levels().levels[static_cast<std::size_t>(i)];
}

bool GameLevels::AreWavesFinished(std::int32_t id) const {
    return id >= WavesLevelsAmount();
}
