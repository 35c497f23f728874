/*
 * Checks how command-line words turn into a GameOptions value and which command lines are refused.
 * The tests share no state: each one hands its words to Parse and looks either at the fields that
 * come back or at the UsageError thrown instead. Values are tried both as a separate word and
 * after an equals sign, and the refusals mix the two forms to show that the same rules hold for
 * both.
 */
#include "game_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_options_test {

using app::GameOptions;
using app::ParseGameOptions;
using app::UsageError;
using ::testing::HasSubstr;

// Takes the vector by value so that a test can write the words as a braced list in the call.
GameOptions Parse(std::vector<std::string> arguments) {
    return ParseGameOptions(arguments);
}

TEST(GameOptions, ReadsEveryOption) {
    // The seed is the largest 32-bit unsigned number; one more, 4294967296, is among the refused
    // cases below.
    const GameOptions options = Parse({"--headless", "--scene", "WavesScene", "--dt", "0.02",
                                       "--data-dir", "out/data", "--seed", "4294967295", "--levels",
                                       "l.json", "--frames", "600", "--script", "s.txt"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.scene, "WavesScene");
    // 0.02 has no exact binary form, so the comparison allows a few units of rounding in the last
    // place.
    EXPECT_FLOAT_EQ(options.dt, 0.02f);
    EXPECT_EQ(options.dataDir, "out/data");
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.levels, "l.json");
    EXPECT_EQ(options.frames, 600u);
    EXPECT_EQ(options.script, "s.txt");

    const GameOptions defaults = Parse({"--headless"});
    EXPECT_FLOAT_EQ(defaults.dt, 1.0f / 60);
    // An option that was not given has to test false; one that tests true is enough to fail the
    // line, without telling which.
    EXPECT_FALSE(defaults.scene || defaults.seed || defaults.frames || defaults.script);
    EXPECT_TRUE(Parse({"--help"}).help);
    EXPECT_FALSE(Parse({}).headless) << "the window is the default";
    EXPECT_EQ(Parse({"--screenshot", "last.png"}).screenshot, "last.png");
    EXPECT_EQ(defaults.ads, app::AdsMode::House);
    EXPECT_EQ(Parse({"--ads", "none"}).ads, app::AdsMode::None);
    EXPECT_EQ(Parse({"--ads", "house"}).ads, app::AdsMode::House);
    EXPECT_TRUE(Parse({"--version"}).version);
}

TEST(GameOptions, AValueMayFollowAnEqualsSign) {
    const GameOptions options =
        Parse({"--headless", "--scene=WavesScene", "--seed=7", "--levels=a=b.json", "--dt=0.5"});
    EXPECT_EQ(options.scene, "WavesScene");
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.levels, "a=b.json") << "only the first equals sign splits";
    EXPECT_FLOAT_EQ(options.dt, 0.5f);
}

TEST(GameOptions, RefusesABadCommandLineNamingTheOption) {
    struct Case {
        std::vector<std::string> arguments;
        // A part of the expected message, so wording after it may change without breaking the
        // case.
        const char* message;
    };
    // The cases at the edges fix the ranges. A --dt of 0 is refused and so is 2, while 0.5 passes
    // above, so the upper limit lies somewhere from 0.5 to below 2. The word after --frames is
    // taken as its value even when it starts with a dash, which is why '-1' is reported as a bad
    // number and not as an unknown argument.
    const Case cases[] = {
        {{"--headless", "--screenshot", "last.png"}, "--screenshot needs the window"},
        {{"--headless", "--fast"}, "unknown argument '--fast'"},
        {{"--headless", "--check-taps"}, "--check-taps checks a script's taps: give --script"},
        {{"--headless", "--frames"}, "--frames needs a value"},
        {{"--headless", "--frames", "-1"}, "--frames: '-1' is not a whole number"},
        {{"--headless", "--frames", "10x"}, "--frames: '10x' is not a whole number"},
        {{"--headless", "--seed", "4294967296"},
         "--seed: '4294967296' is not a whole number in range"},
        {{"--headless", "--dt", "0"}, "--dt: '0' is no number of seconds above 0"},
        {{"--headless", "--dt", "2"}, "--dt: '2'"},
        {{"--headless", "--dt", "nan"}, "--dt: 'nan'"},
        {{"--headless", "--scene", ""}, "--scene needs a non-empty value"},
        {{"--headless", "--ads", "None"}, "--ads: 'None' is neither 'house' nor 'none'"},
        {{"--headless", "--ads"}, "--ads needs a value"},
        {{"--headless", "--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"--headless", "--seed=1", "--seed", "2"}, "--seed is given twice"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless", "--scene="}, "--scene needs a non-empty value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        try {
            Parse(c.arguments);
            // Reached only when Parse returns. It records a failure without leaving the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

}  // namespace game_options_test
