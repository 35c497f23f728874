#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "core/waves_level.h"
#include "platform/scene.h"

// The level catalogue: serves the shipped levels by position, and after them, once the player
// has chosen them, endless generated ones. One app-wide instance lives under the "Game" object.
class GameLevels : public platform::Component {
  public:
    // Set by the template; every operation throws NullReferenceError while it is unset.
    std::shared_ptr<ScriptableWavesLevels> gameLevels;
    // Draws endless level `number` (0 the first after the list); set by the template. Unset,
    // the catalogue ends with its list.
    std::function<WavesLevel(std::int32_t number)> endlessLevels;

    std::int32_t WavesLevelsAmount() const;
    // The stored record itself; past the list, the endless level there, drawn once. Throws
    // ArgumentOutOfRangeError below 0, and past the list without endlessLevels.
    const WavesLevel& GetWavesLevel(std::int32_t i) const;
    // True when no level is left at position `id`: every shipped level is finished and endless
    // levels are not on. They are on once chosen, or for a player already past the list.
    bool AreWavesFinished(std::int32_t id) const;

    bool OffersEndlessLevels() const { return static_cast<bool>(endlessLevels); }
    // The player chose endless levels; until the app ends, no position is finished.
    void StartEndlessLevels();

  private:
    const ScriptableWavesLevels& Levels() const;

    bool endlessStarted_ = false;
    mutable std::map<std::int32_t, WavesLevel> endless_;
};
