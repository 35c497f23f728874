#pragma once

#include "platform/engine.h"

// One function per authored piece of content; content::Register calls them all.
namespace content {

void RegisterUtilityPrefabs(platform::Engine& engine);
void RegisterLoadingScene(platform::Engine& engine);
void RegisterWavesScene(platform::Engine& engine);
void RegisterLevelCreationScene(platform::Engine& engine);
void RegisterWaveTestScene(platform::Engine& engine);
// The level-completed, all-levels-completed and options panel templates.
void RegisterPanels(platform::Engine& engine);
// The consent panel "RODO_Info", the withdrawal confirmation "RODO_CancelConsent_Sucessfully"
// and the privacy menu, PRIVACY_MENU.
void RegisterPrivacyPanels(platform::Engine& engine);

inline constexpr const char* PRIVACY_MENU = "RODO_PrivacyMenu";

}  // namespace content
