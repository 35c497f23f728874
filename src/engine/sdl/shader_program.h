#pragma once

#include <SDL.h>

#include <memory>
#include <string_view>

#include "platform/post_processing.h"

namespace platform::sdl {

// What a shader's passes draw in the window: our own programs, found by the shader's name.
class ShaderProgram {
  public:
    virtual ~ShaderProgram() = default;

    // Draws `source` over the whole of the renderer's current target, with the pass's
    // properties.
    virtual void Draw(SDL_Renderer* renderer, SDL_Texture* source, const FullScreenPass& pass) = 0;
};

// A program that only lays something over its source, so its pass can run on a target that
// holds the source already: the picture then needs no image of its own.
class OverlayProgram : public ShaderProgram {
  public:
    // A copy of `source`, with the pass's drawing over it.
    void Draw(SDL_Renderer* renderer, SDL_Texture* source, const FullScreenPass& pass) final {
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, source, nullptr, nullptr);
        DrawOver(renderer, pass);
    }

    // Lays the pass's drawing over the renderer's current target, which holds the source.
    virtual void DrawOver(SDL_Renderer* renderer, const FullScreenPass& pass) = 0;
};

// The program of the shader with the name, or null when we have none.
std::unique_ptr<ShaderProgram> MakeShaderProgram(std::string_view shaderName);

}  // namespace platform::sdl
