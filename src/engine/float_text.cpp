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
    // Nine significant digits always read back exactly; stop at the fewest that do.
    int digits = 1;
    while (digits < 9 && TextToFloat(Format(value, digits)) != value) {
        ++digits;
    }
    std::string text = Format(value, digits);
    // With few digits "%g" writes whole numbers such as 10 as "1e+01"; below a billion they read
    // better written out, the dropped places being zeros.
    const auto e = text.find('e');
    if (e == std::string::npos || text[e + 1] == '-') {
        return text;
    }
    const int exponent = std::stoi(text.substr(e + 1));
    if (exponent >= 9) {
        return text;
    }
    std::string mantissa = text.substr(0, e);
    std::erase(mantissa, '.');
    const auto significant = static_cast<int>(mantissa.size()) - (value < 0 ? 1 : 0);
    return mantissa + std::string(static_cast<std::size_t>(exponent + 1 - significant), '0');
}

}  // namespace platform
