#include "platform/random.h"

namespace platform {

RandomSource::RandomSource(std::uint32_t seed) : generator_(seed) {}

RandomSource::RandomSource(std::seed_seq& seeds) : generator_(seeds) {}

void RandomSource::Seed(std::uint32_t seed) {
    generator_.seed(seed);
}

std::int32_t RandomSource::Range(std::int32_t min, std::int32_t max) {
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Reject the top partial block of the 32-bit range so every value is equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t bits = 0;
    do {
        bits = generator_();
    } while (bits >= limit);
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>(bits % span));
}

float RandomSource::Value() {
    // 24 random bits fill a float's mantissa exactly, so the result stays below 1.
    return static_cast<float>(generator_() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace platform
