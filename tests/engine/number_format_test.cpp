// Numbers typed by people, read as their device's language writes them.
#include "platform/number_format.h"

#include <gtest/gtest.h>

#include <optional>

namespace number_format_test {

using platform::SystemLanguage;
namespace NumberFormat = platform::NumberFormat;

TEST(NumberFormat, DecimalsFollowTheLanguagesSeparator) {
    // No value means the text is refused as a whole; there is no partial reading, so "1.2.3" does
    // not give 1.2.
    const struct {
        const char* text;
        SystemLanguage language;
        std::optional<float> value;
    } cases[] = {
        {"2,5", SystemLanguage::Polish, 2.5f},
        {"-2,5", SystemLanguage::Polish, -2.5f},
        {" 4 ", SystemLanguage::Polish, 4.0f},
        {"2.5", SystemLanguage::Polish, std::nullopt},
        {"2.5", SystemLanguage::English, 2.5f},
        {"+0.25", SystemLanguage::English, 0.25f},
        {"2,5", SystemLanguage::English, std::nullopt},
        {"2.5", SystemLanguage::Unknown, 2.5f},
        {"2,5", SystemLanguage::German, 2.5f},
        {"", SystemLanguage::English, std::nullopt},
        {"-", SystemLanguage::English, std::nullopt},
        {"2.", SystemLanguage::English, std::nullopt},
        {".5", SystemLanguage::English, std::nullopt},
        {"1e3", SystemLanguage::English, std::nullopt},
        {"four", SystemLanguage::English, std::nullopt},
        {"1.2.3", SystemLanguage::English, std::nullopt},
        {"1000000000000000000000000000000000000000000", SystemLanguage::English, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Polish and German expect a comma, English and Unknown a point, and the other mark is
        // refused instead of skipped, which would turn "2,5" into 25. Spaces around the number are
        // ignored, a separator needs digits on both sides, and a value too large for a float is
        // refused. The expected values are exact in binary, so equality holds.
        EXPECT_EQ(NumberFormat::ReadDecimal(c.text, c.language), c.value);
    }
}

TEST(NumberFormat, WholeNumbersAreDigitsWithASign) {
    EXPECT_EQ(NumberFormat::ReadWhole("6"), 6);
    EXPECT_EQ(NumberFormat::ReadWhole(" -4 "), -4);
    EXPECT_EQ(NumberFormat::ReadWhole("+3"), 3);
    // The largest 32-bit signed value is still read; one more is refused and does not wrap to a
    // negative number.
    EXPECT_EQ(NumberFormat::ReadWhole("2147483647"), 2147483647);
    EXPECT_EQ(NumberFormat::ReadWhole("2147483648"), std::nullopt);
    // A separator is refused in either style, even when the fraction is zero.
    EXPECT_EQ(NumberFormat::ReadWhole("2.0"), std::nullopt);
    EXPECT_EQ(NumberFormat::ReadWhole("2,0"), std::nullopt);
    EXPECT_EQ(NumberFormat::ReadWhole("--1"), std::nullopt);
    EXPECT_EQ(NumberFormat::ReadWhole("-"), std::nullopt);
    EXPECT_EQ(NumberFormat::ReadWhole("6a"), std::nullopt);
}

}  // namespace number_format_test
