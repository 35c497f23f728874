#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Ordered combinations, with repetition, of `components` values from a list of n values. The
// combination with index i in [0, n^components) takes as component k the value at digit k of i
// written in base n, the first component being the most significant digit.

// n^components, the number of combinations. Throws ArgumentOutOfRangeError for a negative
// component count and OverflowError when it exceeds 32 bits, where the indices would overflow.
std::int32_t CombinationTotal(std::size_t valueCount, std::int32_t components);

// The place values of those digits.
class CombinationDigits {
  public:
    // Throws like CombinationTotal.
    CombinationDigits(std::size_t valueCount, std::int32_t components);

    std::int32_t Total() const { return total_; }
    std::int32_t Digit(std::int32_t index, std::int32_t component) const {
        return index / places_[static_cast<std::size_t>(component)] % valueCount_;
    }

  private:
    std::int32_t valueCount_;
    std::int32_t total_;
    std::vector<std::int32_t> places_;
};

// The combination with index `index`.
std::vector<float> CombinationAt(std::span<const float> values, std::int32_t components,
                                 std::int32_t index);

// The indices, in increasing order, of every combination whose float sum, taken from the first
// component on starting at 0, equals `target` exactly. Visits all n^components combinations.
std::vector<std::int32_t> MatchingCombinations(std::span<const float> values,
                                               std::int32_t components, float target);
