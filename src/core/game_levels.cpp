/*
 * Serves levels by position from the shipped list, then from generated levels that are kept once
 * drawn, and decides when a player has run out of them.
 */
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
    if (i >= WavesLevelsAmount() && endlessLevels) {
        const std::int32_t number = i - WavesLevelsAmount();
        auto found = endless_.find(number);
        if (found == endless_.end()) {
            // Storing the level gives later calls the same one, and map nodes do not move, so
            // references returned earlier stay valid.
            found = endless_.emplace(number, endlessLevels(number)).first;
        }
        return found->second;
    }
    if (i < 0 || i >= WavesLevelsAmount()) {
        throw platform::ArgumentOutOfRangeError("Level " + std::to_string(i) +
                                                " is outside the catalogue of " +
                                                std::to_string(WavesLevelsAmount()) + " levels");
    }
    return Levels().levels[static_cast<std::size_t>(i)];
}

bool GameLevels::AreWavesFinished(std::int32_t id) const {
    const std::int32_t amount = WavesLevelsAmount();
    // With 50 shipped levels and endless not started, id 50 counts as finished, but 51 does not:
    // that player is already past the list.
    const bool endless = endlessLevels && (endlessStarted_ || id > amount);
    return id >= amount && !endless;
}

void GameLevels::StartEndlessLevels() {
    if (!endlessLevels) {
        throw platform::InvalidOperationError("GameLevels has no endless levels");
    }
    endlessStarted_ = true;
}
