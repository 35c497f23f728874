/*
 * Registers with the engine a factory for the noise shader and one for the loading scene's
 * post-processing profile, which carries the Noise settings, and then registers Noise itself.
 */
#include <memory>

#include "content/registration.h"
#include "platform/post_processing.h"
#include "platform/shader.h"
#include "presentation/noise.h"
#include "presentation/noise_post_process.h"
#include "shell/asset_names.h"

namespace content {

void RegisterEffects(platform::Engine& engine) {
    engine.RegisterAsset(NoisePostProcess::kShader, [] {
        return std::make_shared<platform::Shader>(NoisePostProcess::kShader);
    });
    engine.RegisterAsset(Assets::kLoadingSceneProfile, [] {
        auto profile = std::make_shared<platform::PostProcessProfile>();
        profile->AddSettings<Noise>();
        return profile;
    });
    Noise::Register();
}

}  // namespace content
