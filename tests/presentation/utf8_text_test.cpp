/*
 * Checks the conversion between UTF-8 bytes and UTF-32 code points with two tables. Well-formed
 * text is run through Decode and Encode, each against the other's input, while malformed text is
 * only decoded, because a replacement character no longer tells which byte it stood for.
 */
#include "presentation/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace utf8_text_test {

TEST(Utf8Text, DecodesCodePointsAndEncodesThemBack) {
    struct Case {
        std::string text;
        std::u32string points;
    };
    const Case cases[] = {
        {"", U""},       {"Level complete!", U"Level complete!"}, {"ukończony", U"ukończony"},
        {"✓ €", U"✓ €"}, {"\xF0\x9F\x8E\xB2", U"\U0001F3B2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8Text::Decode(c.text), c.points) << c.text;
        EXPECT_EQ(Utf8Text::Encode(c.points), c.text) << c.text;
    }
}

TEST(Utf8Text, EachMalformedByteBecomesOneReplacementCharacter) {
    struct Case {
        const char* what;
        std::string text;
        std::u32string points;
    };
    // Decoding resumes at the very next byte after a bad one. E2 announces three bytes, yet the
    // plain a behind it survives, and ED A0 80, which would spell the surrogate U+D800, gives
    // three replacements, not one.
    const Case cases[] = {
        {"a lone continuation byte", "a\x80z", U"a\uFFFDz"},
        {"a cut sequence at the end", "ok\xC5", U"ok\uFFFD"},
        {"a lead byte before a plain letter",
         "\xE2"
         "a",
         U"\uFFFDa"},
        {"an overlong form", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past the last code point", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"an invalid lead byte", "\xFF", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8Text::Decode(c.text), c.points) << c.what;
    }
}

}  // namespace utf8_text_test
