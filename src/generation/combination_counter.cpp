#include "generation/combination_counter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "generation/combination_enumeration.h"
#include "platform/errors.h"

namespace {

constexpr std::int32_t MAX_EXPONENT = 24;
constexpr std::int64_t FLOAT_EXACT_LIMIT = std::int64_t{1} << 24;
constexpr double DOUBLE_EXACT_LIMIT = 9007199254740992.0;  // 2^53

// value × 2^exponent when that is a whole number a double holds exactly.
std::optional<std::int64_t> Scaled(float value, std::int32_t exponent) {
    const double scaled = std::ldexp(static_cast<double>(value), exponent);
    if (!std::isfinite(scaled) || scaled != std::floor(scaled) ||
        std::fabs(scaled) >= DOUBLE_EXACT_LIMIT) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(scaled);
}

}  // namespace

std::optional<CombinationCounter> CombinationCounter::Create(std::span<const float> values,
                                                             std::int32_t components) {
    const CombinationDigits digits(values.size(), components);
    if (values.empty()) {
        return std::nullopt;
    }
    std::int32_t exponent = 0;
    while (exponent <= MAX_EXPONENT && !Scaled(values.front(), exponent)) {
        ++exponent;
    }
    if (exponent > MAX_EXPONENT) {
        return std::nullopt;
    }
    const std::int64_t first = *Scaled(values.front(), exponent);
    const std::int64_t unit = std::int64_t{1} << exponent;
    for (std::size_t j = 0; j < values.size(); ++j) {
        const auto scaled = Scaled(values[j], exponent);
        if (!scaled || *scaled != first + static_cast<std::int64_t>(j) * unit) {
            return std::nullopt;
        }
    }
    const std::int64_t last = first + static_cast<std::int64_t>(values.size() - 1) * unit;
    const std::int64_t largest = std::max(std::abs(first), std::abs(last));
    if (largest >= FLOAT_EXACT_LIMIT || components * largest >= FLOAT_EXACT_LIMIT) {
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
    ways_.push_back({1});
    std::vector<std::int64_t> prefix;
    for (std::int32_t m = 1; m <= components_; ++m) {
        const std::vector<std::int32_t>& previous = ways_.back();
        prefix.assign(previous.size() + 1, 0);
        for (std::size_t q = 0; q < previous.size(); ++q) {
            prefix[q + 1] = prefix[q] + previous[q];
        }
        // One more digit d in [0, top]: ways[s] sums previous[s − top … s].
        const auto previousTop = static_cast<std::int32_t>(previous.size()) - 1;
        std::vector<std::int32_t> next(static_cast<std::size_t>(m * top + 1));
        for (std::int32_t s = 0; s <= m * top; ++s) {
            const std::int32_t low = std::max(0, s - top);
            const std::int32_t high = std::min(s, previousTop);
            next[static_cast<std::size_t>(s)] = static_cast<std::int32_t>(
                prefix[static_cast<std::size_t>(high) + 1] - prefix[static_cast<std::size_t>(low)]);
        }
        ways_.push_back(std::move(next));
    }
}

std::int32_t CombinationCounter::Ways(std::int32_t digits, std::int32_t digitSum) const {
    const std::vector<std::int32_t>& row = ways_[static_cast<std::size_t>(digits)];
    if (digitSum < 0 || static_cast<std::size_t>(digitSum) >= row.size()) {
        return 0;
    }
    return row[static_cast<std::size_t>(digitSum)];
}

std::optional<std::int32_t> CombinationCounter::DigitSum(float target) const {
    const auto scaled = Scaled(target, exponent_);
    if (!scaled) {
        return std::nullopt;
    }
    const std::int64_t unit = std::int64_t{1} << exponent_;
    const std::int64_t excess = *scaled - components_ * scaledFirst_;
    const std::int64_t top = static_cast<std::int64_t>(values_.size()) - 1;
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
