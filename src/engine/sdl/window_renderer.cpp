#include "engine/sdl/window_renderer.h"

#include <array>
#include <string>
#include <string_view>

namespace platform::sdl {

bool IsSoftwareRasterizer(std::string_view glRenderer) {
    constexpr std::array<std::string_view, 4> kNames{"llvmpipe", "softpipe", "Software Rasterizer",
                                                     "SwiftShader"};
    for (const std::string_view name : kNames) {
        if (glRenderer.find(name) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

#ifndef __EMSCRIPTEN__
namespace {
// The renderer string of the OpenGL context the renderer made current, or empty for another kind
// of renderer.
std::string GlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::string_view(info.name).find("opengl") == std::string_view::npos) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}
}  // namespace
#endif

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
#ifndef __EMSCRIPTEN__
    // The browser's WebGL hides what draws it; there the canvas is the only way to the screen.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (renderer && !(asked && *asked) && IsSoftwareRasterizer(GlRendererOf(renderer))) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
#endif
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

}  // namespace platform::sdl
