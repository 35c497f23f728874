#include "grain_tile.h"

#include <cstddef>

namespace platform::sdl::GrainTile {

namespace {

constexpr std::uint64_t kSeed = 0x5EED0000u;

// SplitMix64: a few operations a draw, so a tile costs well under a million instructions. Each
// draw gives four pixels, 16 bits each.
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

std::vector<std::uint32_t> Pixels(int step, std::uint8_t opacity) {
    constexpr std::size_t kCount = std::size_t{kSize} * kSize;
    constexpr int kPixelsPerDraw = 4;
    static_assert(kCount % kPixelsPerDraw == 0);
    Specks specks(kSeed + static_cast<std::uint64_t>(step));
    std::vector<std::uint32_t> pixels;
    pixels.reserve(kCount);
    const std::uint32_t alpha = std::uint32_t{opacity} << 24;
    while (pixels.size() < kCount) {
        std::uint64_t bits = specks.Next();
        for (int i = 0; i < kPixelsPerDraw; ++i, bits >>= 16) {
            // The low bits pick the specks, the high byte their grey.
            const auto grey = static_cast<std::uint32_t>(bits >> 8 & 0xFF);
            const bool speck = bits % kDensity == 0;
            pixels.push_back(speck ? alpha | grey << 16 | grey << 8 | grey : 0);
        }
    }
    return pixels;
}

}  // namespace platform::sdl::GrainTile
