#pragma once

#include <string>

namespace platform {

// The shortest decimal text that reads back as the same float ("1", "-2.5", "0.1", "1e+10",
// "nan", "inf"). Independent of the C locale, so the text is the same everywhere.
std::string FloatToText(float value);

}  // namespace platform
