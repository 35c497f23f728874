#include "engine/sdl/grain_tile.h"

#include <cstddef>

namespace platform::sdl::GrainTile {

namespace {

constexpr std::uint64_t kSeed = 0x5EED0000u;

// SplitMix64: a few operations a draw, and each draw gives four pixels, 16 bits each.
class Specks {
  public:
    explicit Specks(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = state_ += 0x9E3779B97F4A7C15u;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

  private:
    std::uint64_t state_;
};

}  // namespace

std::unique_ptr<std::uint32_t[]> Pixels(int step, std::uint8_t opacity) {
    constexpr std::size_t kCount = std::size_t{kSize} * kSize;
    constexpr std::size_t kPixelsPerDraw = 4;
    static_assert(kCount % kPixelsPerDraw == 0);
    Specks specks(kSeed + static_cast<std::uint64_t>(step));
    // Every pixel is written below, so none is cleared first (the browser's library has no
    // make_unique_for_overwrite).
    std::unique_ptr<std::uint32_t[]> pixels(new std::uint32_t[kCount]);
    const std::uint32_t alpha = std::uint32_t{opacity} << 24;
    for (std::size_t i = 0; i < kCount; i += kPixelsPerDraw) {
        const std::uint64_t bits = specks.Next();
        for (std::size_t k = 0; k < kPixelsPerDraw; ++k) {
            // The low bits of each 16 pick the specks, the high byte their grey.
            const auto part = static_cast<std::uint32_t>(bits >> (16 * k));
            const std::uint32_t grey = part >> 8 & 0xFF;
            pixels[i + k] = part % kDensity == 0 ? alpha | grey * 0x010101u : 0;
        }
    }
    return pixels;
}

}  // namespace platform::sdl::GrainTile
