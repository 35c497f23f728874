#pragma once

#include "core/level_check.h"
#include "platform/engine.h"

namespace content {

// The wave buttons of the puzzle scene: no level may have more waves.
inline constexpr int kWaveButtons = 6;
// What the puzzle scene plays: its buttons, its sum's bounds and its play area's sections.
inline constexpr LevelLimits kPuzzleLimits{.maxWaves = kWaveButtons};

// Registers every scene, object template and data asset of the game with the engine.
void Register(platform::Engine& engine);

}  // namespace content
