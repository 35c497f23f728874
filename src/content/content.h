#pragma once

#include "core/level_check.h"
#include "platform/engine.h"

namespace content {

// What the puzzle scene plays, core's limits, whose defaults are the scene's own: its buttons,
// its sum's bounds and its play area's sections. The scene is built from them.
inline constexpr LevelLimits kPuzzleLimits{};
// The wave buttons of the puzzle scene: no level may have more waves.
inline constexpr int kWaveButtons = kPuzzleLimits.maxWaves;

// Registers every scene, object template and data asset of the game with the engine.
void Register(platform::Engine& engine);

}  // namespace content
