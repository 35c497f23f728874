#pragma once

#include <SDL.h>

namespace platform::sdl {

// Blends `colour` over `rect` of the surface's pixels as SDL's software renderer fills a rectangle
// with SDL_BLENDMODE_BLEND, to the byte, but several pixels at a time: SDL takes about 30
// instructions a pixel, which a panel's backdrop fading over the whole window pays at every frame.
// Only for 32-bit ARGB8888 and RGB888 surfaces (false for others, which are left as they are);
// the rectangle is clipped to the surface.
bool BlendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color colour);
// Whether BlendFill fills the surface's pixels.
bool CanBlendFill(const SDL_Surface& surface);

}  // namespace platform::sdl
