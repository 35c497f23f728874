#pragma once

#include <cstdint>
#include <random>

namespace platform {

// A seedable source of random numbers whose draws are the same with every compiler and standard
// library: the Mersenne Twister is fully specified, and the bounded draw is our own.
class RandomSource {
  public:
    explicit RandomSource(std::uint32_t seed);
    // Seeded through std::seed_seq, whose mixing is fully specified too: a stream of sources
    // seeded with several words lies apart from every source seeded with one.
    explicit RandomSource(std::seed_seq& seeds);

    void Seed(std::uint32_t seed);

    // A uniform integer in [min, max), unbiased. An empty range (max <= min) gives min.
    std::int32_t Range(std::int32_t min, std::int32_t max);

    // A uniform float in [0, 1).
    float Value();

    std::uint32_t NextBits() { return generator_(); }

  private:
    std::mt19937 generator_;
};

}  // namespace platform
