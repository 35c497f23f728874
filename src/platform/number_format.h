#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/device.h"

// Numbers as a language writes them, for what people type: "2,5" in Polish, "2.5" in English.
namespace platform::NumberFormat {

// The decimal separator of the language: a comma for the European languages but English, a
// point for English, Chinese, Japanese, Korean and Unknown.
char DecimalSeparator(SystemLanguage language);

// An optional minus or plus sign and the digits of a 32-bit whole number, blanks around it
// allowed. None for anything else.
std::optional<std::int32_t> ReadWhole(std::string_view text);

// A decimal number as the language writes it: an optional sign, digits, and optionally the
// language's separator followed by digits ("-2,5" in Polish); blanks around it allowed. None for
// anything else, the other separator included, so "2.5" is no number in Polish and "2,5" none in
// English rather than 25.
std::optional<float> ReadDecimal(std::string_view text, SystemLanguage language);

}  // namespace platform::NumberFormat
