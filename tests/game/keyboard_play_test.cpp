// The game played on a keyboard: number keys tap the waves, the arrows shift, Return or Space
// takes the completion panel's button; and keys reach only the screen in front.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "headless_play.h"

namespace keyboard_play_test {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(KeyboardPlay, NumberKeysArrowsAndReturnPlayALevelThrough) {
    struct Case {
        const char* name;
        std::string script;
    };
    // The second level's answer is wave 0 alone; wave 1 is wrong.
    const Case cases[] = {
        {"Return",
         "1.5 key 2\n2.0 key 1\n2.5 key RightArrow\n3.0 key 2\n3.5 key LeftArrow\n"
         "6.0 key Return\n"},
        {"Space", "1.5 key 1\n4.5 key Space\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessPlay run;
        run.StartFrom(R"({"wavesProgress":1,"hintPoints":5,"completedGames":1,"audioEnabled":true,)"
                      R"("RODOAccepted":true})");
        // Solving the third level too proves the key took the panel's button.
        ASSERT_EQ(run.Play(c.script + "9.0 key 1\n9.2 key 3\n9.5 quit\n"), app::kExitOk)
            << run.err.str();
        EXPECT_THAT(ReadBytes(run.File("uprf.dat")).value_or(""),
                    HasSubstr(R"({"wavesProgress":3,"hintPoints":15,"completedGames":3,)"));
    }
}

TEST(KeyboardPlay, AFreshPlayerReachesTheThirdLevelWithTheKeyboardAlone) {
    // Tab takes the consent panel's first answer, "I agree"; the shipped first two levels are
    // solved by wave 1, the third by waves 1 and 3.
    HeadlessPlay run;
    ASSERT_EQ(run.Play("2.4 key Return\n2.5 key Tab\n2.6 key Return\n3.5 key 1\n"
                       "6.0 key Tab\n6.1 key Space\n9.0 key 1\n"
                       "11.5 key Tab\n11.6 key Return\n14.5 key 1\n14.7 key 3\n15.0 quit\n"),
              app::kExitOk)
        << run.err.str();
    EXPECT_THAT(ReadBytes(run.File("uprf.dat")).value_or(""),
                HasSubstr(R"({"wavesProgress":3,"hintPoints":15,"completedGames":3,)"
                          R"("audioEnabled":true,"RODOAccepted":true})"));
}

TEST(KeyboardPlay, ThePuzzleScreensOwnButtonsHaveKeys) {
    // The shipped third level: waves 1 and 3 solve it.
    constexpr const char* kThirdLevel =
        R"({"wavesProgress":2,"hintPoints":5,"completedGames":2,"audioEnabled":true,)"
        R"("RODOAccepted":true})";
    struct Case {
        const char* name;
        std::string script;
        const char* saved;
    };
    const Case cases[] = {
        {"H buys a hint", "2.0 key H\n3.0 quit\n", R"("wavesProgress":2,"hintPoints":0,)"},
        // The options panel's close is there to tap only if O opened the panel.
        {"O opens the options", "2.0 key O\n2.6 tap CloseButton\n3.5 quit\n",
         R"("wavesProgress":2,"hintPoints":5,)"},
        {"R starts the level again with its waves off",
         "2.0 key 1\n2.2 key R\n5.0 key 3\n6.0 quit\n", R"("wavesProgress":2,"hintPoints":5,)"},
        {"without R the same keys solve it", "2.0 key 1\n5.0 key 3\n6.0 quit\n",
         R"("wavesProgress":3,"hintPoints":10,)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessPlay run;
        run.StartFrom(kThirdLevel);
        ASSERT_EQ(run.Play(c.script), app::kExitOk) << run.err.str();
        EXPECT_THAT(ReadBytes(run.File("uprf.dat")).value_or(""), HasSubstr(c.saved));
    }
}

// An unreadable player file is kept aside and told by the notice at start, for six seconds,
// over a fresh player's consent panel.
TEST(KeyboardPlay, TheNoticeTakesEveryPressAndKeyUntilATapReturnOrBackClosesIt) {
    struct Case {
        const char* name;
        std::string script;
        ::testing::Matcher<std::string> saved;
    };
    // Once the notice has gone, Tab and Return agree and the key 1 solves the first level.
    const std::string answer = "2.5 key Tab\n2.6 key Return\n3.5 key 1\n4.0 quit\n";
    const Case cases[] = {
        {"Tab and Return reach the notice, not the consent panel under it",
         "2.0 key Tab\n2.1 key Return\n2.3 key 1\n3.0 quit\n",
         Not(HasSubstr(R"("RODOAccepted":true)"))},
        // The screen's middle, beside the message at the top, then on the message.
        {"a tap beside its message closes it", "2.0 tap 540 960\n" + answer,
         HasSubstr(R"("wavesProgress":1,)")},
        {"a tap on its message closes it", "2.0 tap 540 1620\n" + answer,
         HasSubstr(R"("wavesProgress":1,)")},
        {"Return closes it", "2.0 key Return\n" + answer, HasSubstr(R"("wavesProgress":1,)")},
        {"back closes it", "2.0 key Backspace\n" + answer, HasSubstr(R"("wavesProgress":1,)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessPlay run;
        run.StartFrom("{damaged");
        ASSERT_EQ(run.Play(c.script), app::kExitOk) << run.err.str();
        EXPECT_THAT(ReadBytes(run.File("uprf.dat")).value_or(""), c.saved);
    }
}

// Levels of one wave each, so the key 1 solves any of them.
std::string OneWaveLevels(int count) {
    std::string levels = R"({"levels": [)";
    for (int i = 0; i < count; ++i) {
        levels += std::string(i ? "," : "") +
                  R"({"waves": [{"_values": [1, 2]}], "answer": {"_values": [1, 2]},)"
                  R"( "answerWavesAmount": 1, "answerIDs": [0]})";
    }
    return levels + "]}";
}

TEST(KeyboardPlay, KeysAndBackReachOnlyTheScreenInFront) {
    // Six levels done: the seventh solved brings an interstitial one second later, the
    // completion panel under it 0.75 s after that.
    constexpr const char* kBeforeTheAd =
        R"({"wavesProgress":6,"hintPoints":5,"completedGames":6,"audioEnabled":true,)"
        R"("RODOAccepted":true})";
    struct Case {
        const char* name;
        std::optional<std::string> player;
        std::string script;
        const char* progress;
    };
    const Case cases[] = {
        {"the consent panel covers the level", std::nullopt,
         "2.5 key 1\n2.7 key Return\n2.9 key Space\n3.0 quit\n", R"("wavesProgress":0,)"},
        {"once agreed, the same key plays", std::nullopt,
         "2.5 tap AgreeButton\n3.5 key 1\n4.0 quit\n", R"("wavesProgress":1,)"},
        {"the interstitial covers the completion panel and the next level", kBeforeTheAd,
         "3.0 key 1\n5.5 key Return\n6.5 key 1\n6.7 key 3\n8.0 quit\n", R"("wavesProgress":7,)"},
        // The tap on the options panel's close fails the run if back closed that panel.
        {"back closes the interstitial, not the options panel under it", kBeforeTheAd,
         "3.0 key 1\n3.3 tap OptionsButton\n4.5 key Backspace\n5.0 tap CloseButton\n"
         "6.0 key Return\n9.0 key 1\n9.5 quit\n",
         R"("wavesProgress":8,)"},
        {"the ad's close key", kBeforeTheAd,
         "3.0 key 1\n4.5 key X\n5.5 key Return\n8.5 key 1\n9.0 quit\n", R"("wavesProgress":8,)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessPlay run;
        const std::string levels = OneWaveLevels(10);
        // The consent from the player's record, the levels done from the pack's.
        if (c.player) {
            run.StartFrom(*c.player);
            WriteBytes(run.PackFile(levels), *c.player);
        }
        WriteBytes(run.File("levels.json"), levels);
        ASSERT_EQ(run.Play(c.script, {"--levels", run.File("levels.json").string()}), app::kExitOk)
            << run.err.str();
        EXPECT_THAT(ReadBytes(run.PackFile(levels)).value_or(""), HasSubstr(c.progress));
    }
}

}  // namespace keyboard_play_test
