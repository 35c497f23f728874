/*
 * Wraps the caller's pixels in a surface without copying them and has SDL_image save it as a PNG.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "png_file.h"

namespace platform::sdl {

void WritePng(const std::filesystem::path& file, int width, int height, const void* pixels,
              int pitch) {
    // SDL only reads the pixels through the surface.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<void*>(pixels), width, height, 24, pitch, SDL_PIXELFORMAT_RGB24);
    // Without a surface the save is skipped; SDL_FreeSurface accepts null, so both failures reach
    // the throw.
    const bool written = image && IMG_SavePNG(image, file.string().c_str()) == 0;
    SDL_FreeSurface(image);
    if (!written) {
        throw std::runtime_error(SDL_GetError());
    }
}

}  // namespace platform::sdl
