/*
 * Lays specks of grain over what the renderer has drawn so far. DrawOver turns the pass's values
 * into a tile index and an opacity, Grain finds or makes the texture for them, and copies of it
 * cover the output. The textures are kept in grain_ between calls and share the one opacity in
 * opacity_. They belong to the renderer that made them and are not told apart by it, so each call
 * needs that same renderer.
 */
#include "engine/sdl/noise_shader.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/grain_tile.h"

namespace platform::sdl {

namespace {

float FloatOr(const FullScreenPass& pass, const char* name, float otherwise) {
    const auto found = pass.floats.find(name);
    return found == pass.floats.end() ? otherwise : found->second;
}

}  // namespace

NoiseShader::~NoiseShader() {
    Forget();
}

void NoiseShader::Forget() {
    for (SDL_Texture*& texture : grain_) {
        if (texture) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
}

SDL_Texture* NoiseShader::Grain(SDL_Renderer* renderer, int step, Uint8 opacity) {
    // The opacity is baked into the alpha of the specks, so a new one makes every kept tile stale,
    // not just this step's.
    if (opacity != opacity_) {
        Forget();
        opacity_ = opacity;
    }
    // A reference into the array, so the texture made below is kept; a failed creation leaves null
    // there, and the next call tries again.
    SDL_Texture*& texture = grain_[static_cast<std::size_t>(step)];
    if (texture) {
        return texture;
    }
    constexpr int kSize = GrainTile::kSize;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize,
                                kSize);
    if (texture) {
        const auto pixels = GrainTile::Pixels(step, opacity);
        SDL_UpdateTexture(texture, nullptr, pixels.get(), kSize * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

void NoiseShader::DrawOver(SDL_Renderer* renderer, const FullScreenPass& pass) {
    if (FloatOr(pass, "_Enabled", 0) == 0) {
        return;
    }
    const auto size = pass.vectors.find("_EffectSize");
    const float strength = size == pass.vectors.end() ? 0 : std::clamp(size->second.r, 0.0f, 1.0f);
    // A strength of 0.5 gives 128, while 0.001 rounds to 0 and draws nothing.
    const auto opacity = static_cast<Uint8>(std::lround(strength * 255));
    if (opacity == 0) {
        return;
    }
    // Clamping after rounding keeps the index inside grain_: 12 becomes 10 and -3 becomes 0.
    const float step = std::clamp(std::round(FloatOr(pass, "_Step", 0)), 0.0f, float(kSteps - 1));
    SDL_Texture* grain = Grain(renderer, static_cast<int>(step), opacity);
    if (!grain) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    constexpr int kSize = GrainTile::kSize;
    // Tiles may run past the right and bottom edges: a width of 1920 takes eight columns, the last
    // from 1792 to 2048.
    for (int y = 0; y < height; y += kSize) {
        for (int x = 0; x < width; x += kSize) {
            const SDL_Rect tile{x, y, kSize, kSize};
            SDL_RenderCopy(renderer, grain, nullptr, &tile);
        }
    }
}

}  // namespace platform::sdl
