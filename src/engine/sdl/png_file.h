#pragma once

#include <filesystem>

namespace platform::sdl {

// Writes rows of RGB pixels, three bytes each, `pitch` bytes apart, as a PNG file. Throws
// std::filesystem::filesystem_error with the reason when the file cannot be written. The desktop
// writes with libpng, which the font library loads anyway; the browser with SDL2_image.
void WritePng(const std::filesystem::path& file, int width, int height, const void* pixels,
              int pitch);

}  // namespace platform::sdl
