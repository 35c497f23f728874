#pragma once

#include "platform/engine.h"

namespace content {

// The first scene of the build.
inline constexpr const char* LOADING_SCENE = "LoadingScene";

// Registers every scene, object template and data asset of the game with the engine.
void Register(platform::Engine& engine);

}  // namespace content
