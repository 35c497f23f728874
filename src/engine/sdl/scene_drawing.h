#pragma once

#include <SDL.h>

#include "platform/engine.h"
#include "screen_mapping.h"

namespace platform::sdl {

// Clears the output to the main camera's background and draws the play area through it: the
// enabled sprite renderers (as shaded tiles of their colour × their sprite's tint, if any) and
// line renderers of active objects, lower sorting orders first, then in scene tree order. Line
// widths are world units whatever the scale of the line's object. With no main camera only the
// clear happens, to black.
void DrawScene(SDL_Renderer* renderer, const Engine& engine, const ScreenMapping& mapping);

}  // namespace platform::sdl
