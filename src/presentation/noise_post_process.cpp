#include "presentation/noise_post_process.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render2d.h"
#include "platform/time.h"

// For example 12.5 leaves 2.5 and gives 2, 13.5 leaves 3.5 and gives 4, and 9.7 gives 10.
float NoisePostProcess::StepAt(float gameTime) {
    // nearbyint rounds in the default mode, to nearest with ties to even.
    return std::nearbyint(std::fmod(gameTime, 10.0f));
}

double NoisePostProcess::NextStepAfter(double gameTime) {
    // The step turns at every half second (rounding) and at every tenth second (the wrap).
    constexpr double kPastTheTurn = 0.001;
    const double half = std::floor(gameTime + 0.5) + 0.5;
    const double wrap = (std::floor(gameTime / 10) + 1) * 10;
    return std::min(half, wrap) + kPastTheTurn;
}

void NoisePostProcess::Render(platform::PostProcessRenderContext& context) {
    const std::shared_ptr<platform::Material>& material = context.materials.Get(kShader);
    const float size = Settings().effectSize.value;
    material->SetVector("_EffectSize", {size, size, 0, 0});
    material->SetFloat("_Step", StepAt(platform::Time::SinceStart()));
    material->SetFloat("_Enabled", 1);
    context.command.ChangesAt(NextStepAfter(platform::Time::SinceStart()));
    context.command.BlitFullscreen(context.source, context.destination, material, 0);
}
