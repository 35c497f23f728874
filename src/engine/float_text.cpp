#include "platform/float_text.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace platform {

namespace {
// printf-style formatting in the classic locale, whatever the process locale is.
std::string Format(float value, int precision) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(precision);
    out << value;
    return out.str();
}

}  // namespace

std::optional<float> TextToFloat(std::string_view text) {
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    float value = 0;
    in >> value;
    // A failed read stores 0 or the largest float, neither of which the text said.
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
        return std::nullopt;
    }
    return value;
}

std::string FloatToText(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // Nine significant digits always read back exactly; stop at the first shorter form that does.
    for (int precision = 1; precision < 9; ++precision) {
        std::string text = Format(value, precision);
        if (TextToFloat(text) == value) {
            return text;
        }
    }
    return Format(value, 9);
}

}  // namespace platform
