#pragma once

#include <cstdint>
#include <memory>

#include "core/waves_level.h"
#include "platform/scene.h"

// The level catalogue: serves the shipped levels by position. One app-wide instance lives under
// the "Game" object.
class GameLevels : public platform::Component {
  public:
    // Set by the template; every operation throws NullReferenceError while it is unset.
    std::shared_ptr<ScriptableWavesLevels> gameLevels;

    std::int32_t WavesLevelsAmount() const;
    // The stored record itself. Throws ArgumentOutOfRangeError outside [0, WavesLevelsAmount).
    const WavesLevel& GetWavesLevel(std::int32_t i) const;
    // True when no level is left at position `id`, that is every level is finished.
    bool AreWavesFinished(std::int32_t id) const;

  private:
    const ScriptableWavesLevels& Levels() const;
};
