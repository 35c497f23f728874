#pragma once

#include <SDL.h>

#include <array>

#include "shader_program.h"

namespace platform::sdl {

// "Shader Graphs/NoiseShader": the source with grey grain laid over it, one of eleven grain
// images chosen by "_Step" (0 to 10), as opaque as half of "_EffectSize"'s first component
// (clamped to 0..1). "_Enabled" at 0 draws the source alone. Each image is made at its first
// use from a generator of its own, seeded by the step, so the grain is the same in every run
// and the game's shared random source is never drawn from; a pass then costs one copy and
// one stretched textured quad.
class NoiseShader final : public ShaderProgram {
  public:
    static constexpr const char* NAME = "Shader Graphs/NoiseShader";
    static constexpr int STEPS = 11;
    // Grain pixels: a quarter of the game's screen each way, so one grain is 4 × 4 screen pixels.
    static constexpr int WIDTH = 270;
    static constexpr int HEIGHT = 480;

    NoiseShader() = default;
    ~NoiseShader() override;
    NoiseShader(const NoiseShader&) = delete;
    NoiseShader& operator=(const NoiseShader&) = delete;

    void Draw(SDL_Renderer* renderer, SDL_Texture* source, const FullScreenPass& pass) override;

  private:
    SDL_Texture* Grain(SDL_Renderer* renderer, int step);

    std::array<SDL_Texture*, STEPS> grain_{};
};

}  // namespace platform::sdl
