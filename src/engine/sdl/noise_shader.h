#pragma once

#include <SDL.h>

#include <array>

#include "engine/sdl/shader_program.h"

namespace platform::sdl {

// "Shader Graphs/NoiseShader": the source with specks of grey grain over it, one of eleven
// grain tiles (grain_tile.h) chosen by "_Step" (0 to 10) and repeated across the target, each
// speck as opaque as "_EffectSize"'s first component (clamped to 0..1). "_Enabled" at 0 draws
// the source alone. A tile is made at its first use. It only lays grain over the picture, so the
// window can run it over the picture drawn in place: one blend of the target's size, whose
// clear pixels between the specks are the cheap ones.
class NoiseShader final : public OverlayProgram {
  public:
    static constexpr const char* kName = "Shader Graphs/NoiseShader";
    static constexpr int kSteps = 11;

    NoiseShader() = default;
    ~NoiseShader() override;
    NoiseShader(const NoiseShader&) = delete;
    NoiseShader& operator=(const NoiseShader&) = delete;

    void DrawOver(SDL_Renderer* renderer, const FullScreenPass& pass) override;

  private:
    // The step's tile with specks of the opacity; tiles of another opacity are made again.
    SDL_Texture* Grain(SDL_Renderer* renderer, int step, Uint8 opacity);
    void Forget();

    std::array<SDL_Texture*, kSteps> grain_{};
    Uint8 opacity_ = 0;
};

}  // namespace platform::sdl
