#pragma once

#include <SDL.h>

#include <string_view>

namespace platform::sdl {

// Whether an OpenGL renderer string (GL_RENDERER) names a rasterizer that runs on the CPU, as
// Mesa's llvmpipe, softpipe and swrast and Google's SwiftShader do.
bool IsSoftwareRasterizer(std::string_view glRenderer);

// The window's renderer: the first accelerated one SDL offers, unless that is OpenGL drawn on
// the CPU, which takes the whole window through a second software pipeline at every frame shown,
// where SDL's own software renderer redraws only what changed; SDL's software renderer then, and
// as the fallback. A renderer named in SDL_RENDER_DRIVER is taken as it is. Null when none opens
// (SDL_GetError says why).
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

}  // namespace platform::sdl
