// Hints on the shipped second level, as a player's script drives them: however the waves were
// shifted before, a bought hint leaves the level solvable and the run reaches the next level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "headless_play.h"

namespace hint_play_test {

using ::testing::HasSubstr;

// The shipped levels from the second one, with the points the first one gave.
constexpr const char* kSecondLevel =
    R"({"wavesProgress":1,"hintPoints":5,"completedGames":1,"audioEnabled":true,)"
    R"("RODOAccepted":true})";

// The second level's answer is wave 0 alone, built at offset 0.
TEST(HintPlay, AHintNeverLocksAShiftedWaveInPlace) {
    struct Case {
        const char* name;
        std::string script;
    };
    const Case cases[] = {
        {"a wave confirmed after the offset control moved on to another",
         "1.5 tap WaveButton_1\n"
         "2.0 tap WaveButton_0\n"
         "2.5 drag OffsetSlider 1\n"
         "3.0 tap WaveButton_1\n"
         "3.5 tap WaveButton_1\n"
         "4.0 tap HintButton\n"
         "4.5 tap WaveButton_1\n"
         "7.0 tap NextLevelButton\n"},
        {"a shifted wave revealed while off",
         "1.5 tap WaveButton_1\n"
         "2.0 tap WaveButton_0\n"
         "2.5 drag OffsetSlider 1\n"
         "3.0 tap WaveButton_0\n"
         "3.5 tap HintButton\n"
         "4.0 tap WaveButton_1\n"
         "6.5 tap NextLevelButton\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessPlay run;
        run.StartFrom(kSecondLevel);
        // The panel's button can only be tapped once the level is solved.
        ASSERT_EQ(run.Play(c.script), app::kExitOk) << run.err.str();
        EXPECT_THAT(ReadBytes(run.File("uprf.dat")).value_or(""),
                    HasSubstr(R"({"wavesProgress":2,"hintPoints":5,"completedGames":2,)"));
    }
}

}  // namespace hint_play_test
