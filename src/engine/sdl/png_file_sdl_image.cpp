#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <system_error>

#include "engine/sdl/png_file.h"

namespace platform::sdl {

void WritePng(const std::filesystem::path& file, int width, int height, const void* pixels,
              int pitch) {
    // SDL only reads the pixels through the surface.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<void*>(pixels), width, height, 24, pitch, SDL_PIXELFORMAT_RGB24);
    errno = 0;
    const bool written = image && IMG_SavePNG(image, file.string().c_str()) == 0;
    // The file's own failure when there was one (no directory, a full disk), else SDL's.
    const int failure = errno != 0 ? errno : EIO;
    SDL_FreeSurface(image);
    if (!written) {
        throw std::filesystem::filesystem_error(SDL_GetError(), file,
                                                std::error_code(failure, std::generic_category()));
    }
}

}  // namespace platform::sdl
