#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "shader_program.h"

namespace platform::sdl {

// "Shader Graphs/NoiseShader": the source with specks of grey grain over it, one of eleven
// grain tiles chosen by "_Step" (0 to 10) and repeated across the target, each speck as opaque
// as "_EffectSize"'s first component (clamped to 0..1). "_Enabled" at 0 draws the source alone.
// A tile is made at its first use from a generator of its own, seeded by the step, so the grain
// is the same in every run and the game's shared random source is never drawn from. A pass
// costs a copy and one blend of the target's size; the clear pixels between the specks are
// the blend's cheap ones.
class NoiseShader final : public ShaderProgram {
  public:
    static constexpr const char* kName = "Shader Graphs/NoiseShader";
    static constexpr int kSteps = 11;
    // Tile side, in output pixels.
    static constexpr int kSize = 256;
    // One pixel in kDensity is a speck.
    static constexpr std::uint32_t kDensity = 4;

    NoiseShader() = default;
    ~NoiseShader() override;
    NoiseShader(const NoiseShader&) = delete;
    NoiseShader& operator=(const NoiseShader&) = delete;

    void Draw(SDL_Renderer* renderer, SDL_Texture* source, const FullScreenPass& pass) override;

  private:
    // The step's tile with specks of the opacity; tiles of another opacity are made again.
    SDL_Texture* Grain(SDL_Renderer* renderer, int step, Uint8 opacity);
    void Forget();

    std::array<SDL_Texture*, kSteps> grain_{};
    Uint8 opacity_ = 0;
};

}  // namespace platform::sdl
