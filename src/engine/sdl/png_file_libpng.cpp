#include <png.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/sdl/png_file.h"

namespace platform::sdl {

void WritePng(const std::filesystem::path& file, int width, int height, const void* pixels,
              int pitch) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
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
