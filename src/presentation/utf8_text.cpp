/*
 * Converts between UTF-8 bytes and code points, one character at a time through DecodeOne and
 * EncodeOne. Both directions substitute U+FFFD for what they cannot represent instead of failing.
 * Text with malformed bytes therefore does not survive a round trip unchanged.
 */
#include "presentation/utf8_text.h"

#include <cstdint>

namespace Utf8Text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    // Continuation bytes have the form 10xxxxxx, which leaves six payload bits.
    return (byte & 0xC0) == 0x80;
}

// The code point starting at `at`, and how many bytes it takes; malformed input takes one byte.
std::pair<char32_t, std::size_t> DecodeOne(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The lowest value that needs this length. C0 AF, for instance, decodes to 0x2F, below 0x80,
    // and is rejected as overlong.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        // A continuation byte with no lead before it, or a lead of F8 and above, ends up here.
        return {kReplacement, 1};
    }
    // Checked before the loop so that a sequence cut off by the end of the text is not read past
    // it.
    if (at + length > text.size()) {
        return {kReplacement, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) {
            // Only the lead is consumed, so decoding resumes at the next byte and a valid
            // character there is kept.
            return {kReplacement, 1};
        }
        // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are malformed.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {kReplacement, 1};
    }
    return {value, length};
}

void EncodeOne(char32_t point, std::string& out) {
    // Replaced before the length is chosen, so the replacement itself takes the three-byte branch.
    if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        point = kReplacement;
    }
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        // U+00E9 becomes C3 A9: the top bits go into the lead, the low six into the continuation
        // byte.
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string points;
    for (std::size_t at = 0; at < text.size();) {
        const auto [point, length] = DecodeOne(text, at);
        points.push_back(point);
        // The length is at least 1 even for malformed input, so the loop always advances.
        at += length;
    }
    return points;
}

std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t point : text) {
        EncodeOne(point, out);
    }
    return out;
}

}  // namespace Utf8Text
