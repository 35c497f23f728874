/*
 * Counts and picks the combinations with a given sum by working on digit sums instead of floats.
 * Create turns the values into whole multiples of a power of two and refuses lists whose sums
 * might round; the constructor then tabulates how many digit tuples reach each sum. A query first
 * converts its target to a digit sum, then reads the table once for a count, or digit by digit to
 * build the combination at a rank.
 */
#include "generation/combination_counter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "generation/combination_enumeration.h"
#include "platform/errors.h"

namespace {

constexpr std::int32_t kMaxExponent = 24;
constexpr std::int64_t kFloatExactLimit = std::int64_t{1} << 24;
constexpr double kDoubleExactLimit = 9007199254740992.0;  // 2^53

// value × 2^exponent when that is a whole number a double holds exactly.
std::optional<std::int64_t> Scaled(float value, std::int32_t exponent) {
    // A power of two: the product is exact.
    const double scaled =
        static_cast<double>(value) * static_cast<double>(std::int64_t{1} << exponent);
    // NaN and infinity fail here, as does a fraction the exponent is too small for: 0.75 gives 1.5
    // at exponent 1 and passes as 3 at exponent 2.
    if (!std::isfinite(scaled) || scaled != std::floor(scaled) ||
        std::fabs(scaled) >= kDoubleExactLimit) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(scaled);
}

}  // namespace

std::optional<CombinationCounter> CombinationCounter::Create(std::span<const float> values,
                                                             std::int32_t components) {
    // Refuses what the enumeration refuses.
    CombinationTotal(values.size(), components);
    if (values.empty()) {
        return std::nullopt;
    }
    std::int32_t exponent = 0;
    // Finds the smallest exponent that makes the first value whole: 0 for 3, 1 for 0.5. A NaN or
    // infinite value never passes, so the loop ends above the limit.
    while (exponent <= kMaxExponent && !Scaled(values.front(), exponent)) {
        ++exponent;
    }
    if (exponent > kMaxExponent) {
        return std::nullopt;
    }
    const std::int64_t first = *Scaled(values.front(), exponent);
    const std::int64_t unit = std::int64_t{1} << exponent;
    for (std::size_t j = 0; j < values.size(); ++j) {
        const auto scaled = Scaled(values[j], exponent);
        // Neighbours must differ by exactly 1, which is one unit on the grid: 0.5, 1.5, 2.5 become
        // 1, 3, 5 with unit 2.
        if (!scaled || *scaled != first + static_cast<std::int64_t>(j) * unit) {
            return std::nullopt;
        }
    }
    const std::int64_t last = first + static_cast<std::int64_t>(values.size() - 1) * unit;
    // The values rise evenly, so the largest magnitude is at one end.
    const std::int64_t largest = std::max(std::abs(first), std::abs(last));
    // The first test keeps the product within 64 bits, and still bounds the values when components
    // is 0 and the product is too.
    if (largest >= kFloatExactLimit || components * largest >= kFloatExactLimit) {
        return std::nullopt;
    }
    return CombinationCounter(values, components, exponent, first);
}

CombinationCounter::CombinationCounter(std::span<const float> values, std::int32_t components,
                                       std::int32_t exponent, std::int64_t scaledFirst)
    : values_(values.begin(), values.end()),
      components_(components),
      exponent_(exponent),
      scaledFirst_(scaledFirst) {
    const auto top = static_cast<std::int32_t>(values_.size()) - 1;
    std::size_t size = 0;
    for (std::int32_t m = 0; m <= components_; ++m) {
        size += static_cast<std::size_t>(m * top + 1);
    }
    ways_.resize(size);
    // Row 0 has one entry: the empty tuple, with sum 0.
    ways_[0] = 1;
    // Row m from row m − 1 with one more digit d in [0, top]: a window sum of width top + 1.
    std::size_t previous = 0;
    for (std::int32_t m = 1; m <= components_; ++m) {
        const std::size_t row = previous + static_cast<std::size_t>((m - 1) * top + 1);
        const std::int32_t previousTop = (m - 1) * top;
        std::int64_t window = 0;
        for (std::int32_t s = 0; s <= m * top; ++s) {
            // The window covers the previous row's sums s − top to s, one for each choice of the
            // new digit. With top 2, row 1 is 1 1 1 and row 2 comes out as 1 2 3 2 1.
            if (s <= previousTop) {
                window += ways_[previous + static_cast<std::size_t>(s)];
            }
            if (s - top - 1 >= 0) {
                window -= ways_[previous + static_cast<std::size_t>(s - top - 1)];
            }
            // Fits 32 bits: no entry exceeds the number of all combinations, which Create has
            // already bounded.
            ways_[row + static_cast<std::size_t>(s)] = static_cast<std::int32_t>(window);
        }
        previous = row;
    }
}

std::int32_t CombinationCounter::Ways(std::int32_t digits, std::int32_t digitSum) const {
    const auto top = static_cast<std::int64_t>(values_.size()) - 1;
    // Unrank relies on the 0 for negative sums, which it asks for when a digit is larger than what
    // remains.
    if (digitSum < 0 || digitSum > digits * top) {
        return 0;
    }
    // Rows 0 … digits − 1 hold digits + top × digits(digits − 1)/2 entries.
    const std::int64_t row = digits + top * digits * (digits - 1) / 2;
    return ways_[static_cast<std::size_t>(row + digitSum)];
}

std::optional<std::int32_t> CombinationCounter::DigitSum(float target) const {
    const auto scaled = Scaled(target, exponent_);
    if (!scaled) {
        return std::nullopt;
    }
    const std::int64_t unit = std::int64_t{1} << exponent_;
    // What the digits must add beyond components times the first value. For 0.5, 1.5, 2.5, two
    // components and target 3, this is 6 − 2 × 1 = 4, a digit sum of 2 at unit 2.
    const std::int64_t excess = *scaled - components_ * scaledFirst_;
    const std::int64_t top = static_cast<std::int64_t>(values_.size()) - 1;
    // A target between grid steps, or outside the lowest and highest sums, is reached by no
    // combination. The upper bound also makes the narrowing cast below fit.
    if (excess % unit != 0 || excess < 0 || excess / unit > components_ * top) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(excess / unit);
}

std::int32_t CombinationCounter::Count(float target) const {
    const auto digitSum = DigitSum(target);
    return digitSum ? Ways(components_, *digitSum) : 0;
}

std::vector<float> CombinationCounter::Unrank(float target, std::int32_t rank) const {
    const std::int32_t count = Count(target);
    // An unreachable target has count 0 and throws here for every rank, so the digit sum read next
    // exists.
    if (rank < 0 || rank >= count) {
        throw platform::ArgumentOutOfRangeError("Combination " + std::to_string(rank) + " of the " +
                                                std::to_string(count) + " that sum to the target");
    }
    std::int32_t remaining = *DigitSum(target);
    std::vector<float> combination;
    combination.reserve(static_cast<std::size_t>(components_));
    for (std::int32_t k = 0; k < components_; ++k) {
        const std::int32_t later = components_ - 1 - k;
        // Digits in increasing order, as the enumeration meets them; skip the blocks below rank.
        // rank < Ways(later + 1, remaining), the sum of these blocks, so some d is picked.
        const auto top = static_cast<std::int32_t>(values_.size()) - 1;
        for (std::int32_t d = 0; d <= top; ++d) {
            // The number of ways the later digits can complete the sum once this one is d. With
            // digits 0 to 2, two components, sum 2 and rank 1, d = 0 has a block of 1 and leaves
            // rank 0; d = 1 is picked, and the last digit must be 1.
            const std::int32_t block = Ways(later, remaining - d);
            if (rank < block) {
                combination.push_back(values_[static_cast<std::size_t>(d)]);
                remaining -= d;
                break;
            }
            rank -= block;
        }
    }
    return combination;
}
