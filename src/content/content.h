#pragma once

#include "platform/engine.h"

namespace content {

// The wave buttons of the puzzle scene: no level may have more waves.
inline constexpr int WAVE_BUTTONS = 6;

// Registers every scene, object template and data asset of the game with the engine.
void Register(platform::Engine& engine);

}  // namespace content
