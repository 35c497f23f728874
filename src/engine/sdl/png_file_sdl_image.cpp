/*
 * Decodes PNG bytes to RGBA pixels and saves RGB rows as a PNG file by way of SDL surfaces and
 * SDL_image. Either function throws with SDL's reason once the surfaces it made are freed.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/sdl/png_file.h"
#include "platform/errors.h"

namespace platform::sdl {

RgbaPixels ReadPng(std::string_view png) {
    SDL_Surface* read =
        IMG_LoadPNG_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())));
    // RGBA32 means the bytes lie as R, G, B, A in memory on any byte order. A failed load passes
    // on as null, which SDL_FreeSurface ignores.
    SDL_Surface* rgba = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(read);
    if (!rgba) {
        throw FormatError(std::string("Not a PNG image: ") + SDL_GetError());
    }
    RgbaPixels pixels{rgba->w, rgba->h, {}};
    const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied row by row to drop padding: a 3 pixel row gives 12 bytes even where the pitch is 16.
    for (int y = 0; y < rgba->h; ++y) {
        pixels.bytes.insert(pixels.bytes.end(), rows + y * rgba->pitch,
                            rows + y * rgba->pitch + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

void WritePng(const std::filesystem::path& file, int width, int height, const void* pixels,
              int pitch) {
    // SDL only reads the pixels through the surface.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<void*>(pixels), width, height, 24, pitch, SDL_PIXELFORMAT_RGB24);
    errno = 0;
    // Without a surface the save is skipped, errno stays 0 and the error code becomes EIO.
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
