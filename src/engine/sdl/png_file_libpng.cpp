/*
 * Decodes PNG bytes to RGBA pixels and encodes RGB rows to a PNG file through libpng's simplified
 * interface. Both functions follow one path: zero a png_image and set its version, run the libpng
 * calls, copy the outcome out of the structure, free it, and only then throw if something failed.
 */
#include <png.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/sdl/png_file.h"
#include "platform/errors.h"

namespace platform::sdl {

RgbaPixels ReadPng(std::string_view png) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    RgbaPixels pixels;
    if (png_image_begin_read_from_memory(&image, png.data(), png.size()) != 0) {
        image.format = PNG_FORMAT_RGBA;
        pixels.width = static_cast<int>(image.width);
        pixels.height = static_cast<int>(image.height);
        // The size follows from the width, the height and the format set above: 2 × 3 pixels of
        // RGBA need 24 bytes.
        pixels.bytes.resize(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, pixels.bytes.data(), 0, nullptr);
    }
    // Covers both read calls; a mere libpng warning does not count as a failure.
    const bool failed = PNG_IMAGE_FAILED(image);
    const std::string reason = image.message;
    png_image_free(&image);
    if (failed) {
        throw FormatError("Not a PNG image: " + reason);
    }
    return pixels;
}

void WritePng(const std::filesystem::path& file, int width, int height, const void* pixels,
              int pitch) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // Cleared so that an error left by some earlier call is not reported as this write's.
    errno = 0;
    const bool written =
        png_image_write_to_file(&image, file.c_str(), 0, pixels, pitch, nullptr) != 0;
    // The file's own failure when there was one (no directory, a full disk), else libpng's.
    const int failure = errno != 0 ? errno : EIO;
    const std::string reason = image.message;
    png_image_free(&image);
    if (!written) {
        throw std::filesystem::filesystem_error(reason, file,
                                                std::error_code(failure, std::generic_category()));
    }
}

}  // namespace platform::sdl
