/*
 * Decodes a PNG into an RGBA surface held in memory, so tests can compare its pixels with expected
 * colours. A float colour becomes byte values first, and the comparison then allows a tolerance,
 * both for single pixels and for counts along a column.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/color.h"

// Screenshots read back for pixel probes.

struct Pixel {
    int r;
    int g;
    int b;
};

// The byte values a colour is drawn with.
inline Pixel Bytes(platform::Rgba colour) {
    // Adding 0.5 before the cast rounds to nearest instead of cutting off: 0.5 gives 127.5, then
    // 128.
    const auto byte = [](float c) { return static_cast<int>(c * 255 + 0.5f); };
    return {byte(colour.r), byte(colour.g), byte(colour.b)};
}

// Each channel is judged on its own and the limit is inclusive: with tolerance 2, 100 matches 102
// but not 103.
inline ::testing::AssertionResult Near(Pixel actual, Pixel expected, int tolerance) {
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not within "
           << tolerance << " of (" << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// A screenshot read back from its PNG file.
class Picture {
  public:
    explicit Picture(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (!loaded) {
            throw std::runtime_error("Cannot read " + file.string() + ": " + IMG_GetError());
        }
        // The conversion fixes the byte order as R, G, B, A whatever format the file had, which At
        // relies on.
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    Pixel At(int x, int y) const {
        // Rows are stepped by pitch, in bytes, because a row may end in padding.
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint8* pixel = row + x * 4;
        return {pixel[0], pixel[1], pixel[2]};
    }
    // How many pixels of the column from y0 to y1 are within the tolerance of the colour.
    int CountInColumn(int x, int y0, int y1, Pixel colour, int tolerance) const {
        int count = 0;
        // Both ends count, so 10 to 12 probes three pixels; y0 above y1 gives 0.
        for (int y = y0; y <= y1; ++y) {
            count += Near(At(x, y), colour, tolerance) ? 1 : 0;
        }
        return count;
    }

  private:
    SDL_Surface* surface_;
};
