#include "engine/sdl/blend_fill.h"

#include <array>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::sdl {

namespace {
// SDL's (a * b) / 255 for a, b up to 255, as (a * b + 1) * 257 >> 16, which is the same for
// every such product and takes a multiply instead of a division.
inline unsigned Times(unsigned a, unsigned b) {
    return ((a * b + 1) * 257) >> 16;
}

// What every byte of a pixel becomes: byte * keep[i] / 255 + add[i], in the pixel's byte order.
struct ByteBlend {
    std::array<std::uint16_t, 4> keep;
    std::array<std::uint16_t, 4> add;
};

void BlendRow(std::uint8_t* row, int width, const ByteBlend& blend) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i keep =
        _mm_set_epi16(static_cast<short>(blend.keep[3]), static_cast<short>(blend.keep[2]),
                      static_cast<short>(blend.keep[1]), static_cast<short>(blend.keep[0]),
                      static_cast<short>(blend.keep[3]), static_cast<short>(blend.keep[2]),
                      static_cast<short>(blend.keep[1]), static_cast<short>(blend.keep[0]));
    const __m128i add =
        _mm_set_epi16(static_cast<short>(blend.add[3]), static_cast<short>(blend.add[2]),
                      static_cast<short>(blend.add[1]), static_cast<short>(blend.add[0]),
                      static_cast<short>(blend.add[3]), static_cast<short>(blend.add[2]),
                      static_cast<short>(blend.add[1]), static_cast<short>(blend.add[0]));
    const __m128i one = _mm_set1_epi16(1);
    const __m128i by257 = _mm_set1_epi16(257);
    const __m128i zero = _mm_setzero_si128();
    const auto half = [&](__m128i bytes) {
        const __m128i product = _mm_add_epi16(_mm_mullo_epi16(bytes, keep), one);
        return _mm_add_epi16(_mm_mulhi_epu16(product, by257), add);
    };
    for (; x + 4 <= width; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(row + x * 4);
        const __m128i pixels = _mm_loadu_si128(at);
        const __m128i low = half(_mm_unpacklo_epi8(pixels, zero));
        const __m128i high = half(_mm_unpackhi_epi8(pixels, zero));
        _mm_storeu_si128(at, _mm_packus_epi16(low, high));
    }
#endif
    for (; x < width; ++x) {
        std::uint8_t* pixel = row + x * 4;
        for (int i = 0; i < 4; ++i) {
            pixel[i] = static_cast<std::uint8_t>(Times(pixel[i], blend.keep[i]) + blend.add[i]);
        }
    }
}
}  // namespace

bool CanBlendFill(const SDL_Surface& surface) {
    const Uint32 format = surface.format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

bool BlendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color colour) {
    if (!CanBlendFill(*surface)) {
        return false;
    }
    const Uint32 format = surface->format->format;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&rect, &whole, &clipped)) {
        return true;
    }
    // SDL blends with the colour's channels already multiplied by its alpha; RGB888 keeps no alpha
    // and gets 0 in that byte, as SDL writes it. Bytes in memory order, little end first: blue,
    // green, red, alpha.
    const unsigned alpha = colour.a;
    const auto keep = static_cast<std::uint16_t>(255 - alpha);
    const bool withAlpha = format == SDL_PIXELFORMAT_ARGB8888;
    ByteBlend blend{{keep, keep, keep, withAlpha ? keep : std::uint16_t{0}},
                    {static_cast<std::uint16_t>(colour.b * alpha / 255),
                     static_cast<std::uint16_t>(colour.g * alpha / 255),
                     static_cast<std::uint16_t>(colour.r * alpha / 255),
                     static_cast<std::uint16_t>(withAlpha ? alpha : 0)}};
    if (SDL_BYTEORDER == SDL_BIG_ENDIAN) {
        std::swap(blend.keep[0], blend.keep[3]);
        std::swap(blend.keep[1], blend.keep[2]);
        std::swap(blend.add[0], blend.add[3]);
        std::swap(blend.add[1], blend.add[2]);
    }
    const bool locked = SDL_MUSTLOCK(surface);
    if (locked && SDL_LockSurface(surface) != 0) {
        return false;
    }
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
        BlendRow(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch + clipped.x * 4,
                 clipped.w, blend);
    }
    if (locked) {
        SDL_UnlockSurface(surface);
    }
    return true;
}

}  // namespace platform::sdl
