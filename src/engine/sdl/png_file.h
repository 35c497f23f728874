#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace platform::sdl {

// Pixels of four bytes each, red, green, blue and alpha, row by row from the top.
struct RgbaPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
};

// Decodes a PNG file's bytes. Throws platform::FormatError with the decoder's reason when they
// hold no PNG image.
RgbaPixels ReadPng(std::string_view png);

// Writes rows of RGB pixels, three bytes each, `pitch` bytes apart, as a PNG file. Throws
// std::filesystem::filesystem_error with the reason when the file cannot be written. The desktop
// reads and writes with libpng, which the font library loads anyway; the browser with SDL2_image.
void WritePng(const std::filesystem::path& file, int width, int height, const void* pixels,
              int pitch);

}  // namespace platform::sdl
