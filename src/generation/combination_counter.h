#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Finds the combinations of the enumeration (combination_enumeration.h) that sum to a target
// without visiting them: it counts the digit tuples per digit sum, then walks the digits of
// the wanted one from the most significant down.
//
// A combination with digits d_k sums to components × values[0] + Σ d_k, but only if the float
// additions never round. Create accepts a value list only when that is certain: values[j] is
// exactly values[0] + j, values[0] is a multiple of 2^-e for some e ≤ 24, and components ×
// (largest magnitude) × 2^e < 2^24. Every value and every partial sum is then a multiple of
// 2^-e below 2^24 × 2^-e in magnitude, which a float holds exactly.
class CombinationCounter {
  public:
    // None when float sums of the list might round. Throws like CombinationDigits.
    static std::optional<CombinationCounter> Create(std::span<const float> values,
                                                    std::int32_t components);

    // How many combinations sum to `target`: the length of MatchingCombinations.
    std::int32_t Count(float target) const;

    // The combination at `rank` in MatchingCombinations, in the enumeration's order. Throws
    // ArgumentOutOfRangeError unless 0 ≤ rank < Count(target).
    std::vector<float> Unrank(float target, std::int32_t rank) const;

  private:
    CombinationCounter(std::span<const float> values, std::int32_t components,
                       std::int32_t exponent, std::int64_t scaledFirst);

    // The digit sum of the combinations that sum to `target`, if any can.
    std::optional<std::int32_t> DigitSum(float target) const;
    // Tuples of `digits` digits in [0, n) whose sum is `digitSum`.
    std::int32_t Ways(std::int32_t digits, std::int32_t digitSum) const;

    std::vector<float> values_;
    std::int32_t components_;
    // The values' grid is 2^-exponent; sums are compared as whole multiples of it.
    std::int32_t exponent_;
    // values[0] × 2^exponent.
    std::int64_t scaledFirst_;
    // The rows m = 0 … components of Ways, one after the other; row m holds the digit sums
    // 0 … m(n − 1).
    std::vector<std::int32_t> ways_;
};
