/*
 * Numbers the combinations by reading an index as digits in base n, and finds those with a given
 * sum by trying every index. The total is computed and checked first, since the place values, the
 * index check and the search loop all depend on it fitting 32 bits.
 */
#include "generation/combination_enumeration.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/errors.h"

std::int32_t CombinationTotal(std::size_t valueCount, std::int32_t components) {
    if (components < 0) {
        throw platform::ArgumentOutOfRangeError("A combination of " + std::to_string(components) +
                                                " values");
    }
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    // Capping the base at 2^31 keeps the product below 2^62, so it can be compared with the limit
    // before it overflows.
    const auto base = static_cast<std::int64_t>(std::min<std::size_t>(valueCount, kLimit + 1));
    std::int64_t total = 1;
    // No components give 1, the empty combination, even from an empty list; otherwise an empty
    // list gives 0.
    for (std::int32_t k = 0; k < components && total != 0; ++k) {
        total *= base;
        if (total > kLimit) {
            throw platform::OverflowError(
                std::to_string(valueCount) + " values give more than " + std::to_string(kLimit) +
                " combinations of " + std::to_string(components) + "; use fewer values or waves");
        }
    }
    return static_cast<std::int32_t>(total);
}

// Members are initialised in declaration order, so a negative component count throws before it
// could size places_.
CombinationDigits::CombinationDigits(std::size_t valueCount, std::int32_t components)
    : total_(CombinationTotal(valueCount, components)),
      places_(static_cast<std::size_t>(components)) {
    // Within 32 bits, as the total is.
    valueCount_ = static_cast<std::int32_t>(valueCount);
    std::int32_t place = 1;
    for (std::int32_t k = components - 1; k >= 0; --k) {
        // Ten values and three components give places 100, 10, 1, so index 472 has digits 4, 7, 2.
        places_[static_cast<std::size_t>(k)] = place;
        if (k > 0) {
            place *= valueCount_;
        }
    }
}

std::vector<float> CombinationAt(std::span<const float> values, std::int32_t components,
                                 std::int32_t index) {
    const CombinationDigits digits(values.size(), components);
    // For an empty list and at least one component the total is 0, so every index is refused
    // before Digit would divide by zero.
    if (index < 0 || index >= digits.Total()) {
        throw platform::ArgumentOutOfRangeError("Combination " + std::to_string(index) + " of " +
                                                std::to_string(digits.Total()));
    }
    std::vector<float> combination(static_cast<std::size_t>(components));
    for (std::int32_t k = 0; k < components; ++k) {
        combination[static_cast<std::size_t>(k)] =
            values[static_cast<std::size_t>(digits.Digit(index, k))];
    }
    return combination;
}

std::vector<std::int32_t> MatchingCombinations(std::span<const float> values,
                                               std::int32_t components, float target) {
    const CombinationDigits digits(values.size(), components);
    std::vector<std::int32_t> matches;
    for (std::int32_t i = 0; i < digits.Total(); ++i) {
        float sum = 0;
        for (std::int32_t k = 0; k < components; ++k) {
            sum += values[static_cast<std::size_t>(digits.Digit(i, k))];
        }
        // An exact comparison, so a NaN target matches nothing; with no components the sum stays 0
        // and only target 0 matches.
        if (sum == target) {
            matches.push_back(i);
        }
    }
    return matches;
}
