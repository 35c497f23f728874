#pragma once

#include "platform/engine.h"

// One function per authored piece of content; content::Register calls them all.
namespace content {

void RegisterUtilityPrefabs(platform::Engine& engine);
void RegisterLoadingScene(platform::Engine& engine);
void RegisterWavesScene(platform::Engine& engine);

}  // namespace content
