#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The shortest decimal text that reads back as the same float ("1", "-2.5", "0.1", "100",
// "1e+10", "1e-05", "nan", "inf"); whole numbers below a billion are written out. Independent of
// the C locale, so the text is the same everywhere.
std::string FloatToText(float value);

// Reads decimal text ("-2.5", "1e-3") as the nearest float, whatever the process locale.
// None when the text is not a number or lies beyond the float range.
std::optional<float> TextToFloat(std::string_view text);

}  // namespace platform
