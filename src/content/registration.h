#pragma once

#include "platform/engine.h"

// One function per authored piece of content; content::Register calls them all.
namespace content {

void RegisterUtilityPrefabs(platform::Engine& engine);
// The screen effects and their shaders, and the post-processing profiles the scenes use.
void RegisterEffects(platform::Engine& engine);
void RegisterLoadingScene(platform::Engine& engine);
void RegisterWavesScene(platform::Engine& engine);
void RegisterLevelCreationScene(platform::Engine& engine);
void RegisterWaveTestScene(platform::Engine& engine);
// The level-completed, all-levels-completed and options panel templates.
void RegisterPanels(platform::Engine& engine);
// The consent panel, the withdrawal confirmation and the privacy menu.
void RegisterPrivacyPanels(platform::Engine& engine);

}  // namespace content
