#pragma once

#include <string>
#include <string_view>

// Texts are UTF-8; effects that work letter by letter work on code points.
namespace Utf8Text {

// Each malformed byte becomes U+FFFD, so no text is refused.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);

}  // namespace Utf8Text
