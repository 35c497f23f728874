/*
 * Turns text into whole or decimal numbers, and gives nothing back unless the entire text is a
 * number. Both readers trim spaces and tabs, drop a leading plus and check that the rest is made
 * of digits before a converter sees it. The decimal reader also swaps the language's separator for
 * a point.
 */
#include "platform/number_format.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/float_text.h"

namespace platform::NumberFormat {

namespace {
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string_view WithoutPlus(std::string_view text) {
    return text.starts_with('+') ? text.substr(1) : text;
}
}  // namespace

char DecimalSeparator(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English:
        case SystemLanguage::Chinese:
        case SystemLanguage::Japanese:
        case SystemLanguage::Korean:
        case SystemLanguage::Unknown:
            return '.';
        default:
            return ',';
    }
}

std::optional<std::int32_t> ReadWhole(std::string_view text) {
    text = WithoutPlus(Trimmed(text));
    if (!AllDigits(text.starts_with('-') ? text.substr(1) : text)) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    // Only an optional minus and digits get here, so what can still fail is the range: 2147483647
    // is read, 2147483648 is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ReadDecimal(std::string_view text, SystemLanguage language) {
    text = WithoutPlus(Trimmed(text));
    const std::string_view unsigned_ = text.starts_with('-') ? text.substr(1) : text;
    const std::size_t separator = unsigned_.find(DecimalSeparator(language));
    const std::string_view whole = unsigned_.substr(0, separator);
    // Digits are needed on both sides of the separator, so "5." and ".5" are refused in English,
    // and so are exponents and grouping marks.
    if (!AllDigits(whole) ||
        (separator != std::string_view::npos && !AllDigits(unsigned_.substr(separator + 1)))) {
        return std::nullopt;
    }
    std::string invariant(text);
    if (separator != std::string_view::npos) {
        // The size difference is 1 when a minus was cut off, else 0. In "-3,5" the separator is at
        // 1 of "3,5", so index 2 is replaced.
        invariant[invariant.size() - unsigned_.size() + separator] = '.';
    }
    const std::optional<float> value = TextToFloat(invariant);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace platform::NumberFormat
