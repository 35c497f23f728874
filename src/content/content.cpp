/*
 * Hands one engine to each part's registration function in turn, so that a caller needs only a
 * single call.
 */
#include "content/content.h"

#include "content/registration.h"

namespace content {

void Register(platform::Engine& engine) {
    RegisterUtilityPrefabs(engine);
    RegisterEffects(engine);
    RegisterLoadingScene(engine);
    RegisterWavesScene(engine);
    RegisterLevelCreationScene(engine);
    RegisterWaveTestScene(engine);
    RegisterPanels(engine);
    RegisterPrivacyPanels(engine);
}

}  // namespace content
