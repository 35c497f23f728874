// Levels from outside the catalogue, played as a player's script meets them: a level code given
// on the command line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_play.h"

namespace outside_levels_test {

using ::testing::HasSubstr;

// wavesProgress counts the levels done, so 5 puts the player at the sixth. The consent is already
// given here, so no consent panel comes over the solved level between the scripted taps.
constexpr const char* kAtTheSixthLevel =
    R"({"wavesProgress":5,"hintPoints":3,"completedGames":5,"audioEnabled":true,)"
    R"("RODOAccepted":true})";

// The daily level of 2027-01-04 (tests/generation/daily_levels.json), its answer waves 3 and 2.
constexpr const char* kCode = "1RSDkVogoKIkakJ4x94Fy";

// The tap on WaveButton_0 at 7.5 is a check in itself: a tap on an object that is not there ends
// the run with kExitScriptFailed, so kExitOk shows that a playable level followed the one from the
// code. A level of a pack adds 5 hint points when solved; here hintPoints stays at 3.
TEST(OutsideLevels, ALevelCodeIsPlayedWithoutMovingTheProgress) {
    HeadlessPlay run;
    run.StartFrom(kAtTheSixthLevel);
    ASSERT_EQ(run.Play("1.5 tap WaveButton_3\n"
                       "1.5 tap WaveButton_2\n"
                       "4.5 tap NextLevelButton\n"
                       "7.5 tap WaveButton_0\n"
                       "8.0 quit\n",
                       {"--level-code", kCode}),
              app::kExitOk)
        << run.err.str();
    // Only the count that paces ads moved; nothing was reported.
    EXPECT_EQ(ReadBytes(run.File("uprf.dat")),
              R"({"wavesProgress":5,"hintPoints":3,"completedGames":6,"audioEnabled":true,)"
              R"("RODOAccepted":true})");
    // A missing file and an empty one both pass.
    EXPECT_EQ(ReadBytes(run.File("analytics.jsonl")).value_or(""), "");
}

TEST(OutsideLevels, AMistypedCodeIsRefusedAtTheStart) {
    HeadlessPlay run;
    std::string code = kCode;
    // The seventh character is 'o', so it becomes 'A'. The other branch keeps the code mistyped
    // even if kCode is replaced by one with an 'A' there. The length stays the same, so the
    // checksum is what gives the mistake away.
    code[6] = code[6] == 'A' ? 'B' : 'A';
    EXPECT_EQ(run.Play("1 quit\n", {"--level-code", code}), app::kExitRefused);
    EXPECT_THAT(run.err.str(), HasSubstr("--level-code: level code: its checksum does not match"));
}

TEST(OutsideLevels, TheOptionsPanelPlaysATypedCodeAndTheDailyLevel) {
    const struct {
        const char* name;
        // Ends with a newline, as the shared taps are appended to it.
        const char* script;
        std::vector<std::string> options;
        // How the record ends, past the progress the level left alone.
        const char* ending;
    } cases[] = {
        {"a code typed with a space after it",
         "1.5 tap OptionsButton\n"
         "2.5 tap CodeField\n"
         "2.6 type 1RSDkVogoKIkakJ4x94Fy \n"
         "2.7 tap PlayCodeButton\n",
         {},
         R"("RODOAccepted":true})"},
        {"the daily level of the day given",
         "1.5 tap OptionsButton\n2.5 tap DailyButton\n",
         {"--date", "2027-01-04"},
         R"("RODOAccepted":true,"dailySolved":["2027-01-04"],"dailyStreak":1,)"
         R"("bestDailyStreak":1,"hintsBought":0,"replays":0,"minutesPlayed":0})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessPlay run;
        run.StartFrom(kAtTheSixthLevel);
        // The waves are tapped later than with --level-code, since the level is first opened from
        // the options panel. Two taps may share a time: the second waits for the first one's
        // release.
        ASSERT_EQ(run.Play(std::string(c.script) + "5.5 tap WaveButton_3\n"
                                                   "5.5 tap WaveButton_2\n"
                                                   "8.5 tap NextLevelButton\n"
                                                   "11.5 quit\n",
                           c.options),
                  app::kExitOk)
            << run.err.str();
        EXPECT_EQ(ReadBytes(run.File("uprf.dat")),
                  std::string(R"({"wavesProgress":5,"hintPoints":3,"completedGames":6,)") +
                      R"("audioEnabled":true,)" + c.ending);
    }
}

}  // namespace outside_levels_test
