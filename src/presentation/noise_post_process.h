#pragma once

#include "platform/post_processing.h"
#include "presentation/noise.h"

// Draws the noise effect: one full-screen pass through the noise shader, whose grain changes
// about once a second of game time and stands still while the game is paused. Each pass says
// when its grain changes next, so a host that sleeps while nothing moves wakes for it.
class NoisePostProcess : public platform::PostProcessEffectRenderer<Noise> {
  public:
    static constexpr const char* kShader = "Shader Graphs/NoiseShader";

    // The shader's "_Step" at a game time: the time modulo 10, rounded to the nearest whole
    // number with ties to the even one, so 0 to 10.
    static float StepAt(float gameTime);
    // The game time, a millisecond past the turn, from which the step differs from the one at
    // `gameTime`.
    static double NextStepAfter(double gameTime);

    // Throws NullReferenceError when there is no shader "Shader Graphs/NoiseShader".
    void Render(platform::PostProcessRenderContext& context) override;
};
