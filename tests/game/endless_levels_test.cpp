// The end of the shipped levels as a player's script meets it: the last shipped level solved,
// the all-levels-completed panel's endless levels, and the first two of them solved.
#include <gtest/gtest.h>

#include <string>

#include "headless_play.h"

namespace endless_levels_test {

// A player with every shipped level but the last one solved, who has answered the consent panel.
constexpr const char* kBeforeTheLastLevel =
    R"({"wavesProgress":99,"hintPoints":0,"completedGames":99,"audioEnabled":true,)"
    R"("RODOAccepted":true})";

// The answers: shipped level 100 (assets/levels.json), then endless levels 0 and 1
// (tests/generation/endless_levels.json). The 100th completion is one the interstitial follows.
constexpr const char* kScript = R"(1.5 tap WaveButton_3
1.5 tap WaveButton_2
1.5 tap WaveButton_1
1.5 tap WaveButton_0
1.5 tap WaveButton_4
5.0 tap AdCloseButton
5.5 tap NextLevelButton
8.5 tap EndlessLevelsButton
11.5 tap WaveButton_2
11.5 tap WaveButton_1
11.5 tap WaveButton_5
11.5 tap WaveButton_3
15.5 tap NextLevelButton
18.5 tap WaveButton_4
18.5 tap WaveButton_5
18.5 tap WaveButton_2
18.5 tap WaveButton_1
18.5 tap WaveButton_3
23.0 quit
)";

TEST(EndlessLevels, AScriptSolvesTheLastShippedLevelAndTheFirstEndlessOnes) {
    HeadlessPlay run;
    run.StartFrom(kBeforeTheLastLevel);
    ASSERT_EQ(run.Play(kScript), app::kExitOk) << run.err.str();

    // Progress counts on past the shipped levels in the same file.
    EXPECT_EQ(ReadBytes(run.File("uprf.dat")),
              R"({"wavesProgress":102,"hintPoints":15,"completedGames":102,"audioEnabled":true,)"
              R"("RODOAccepted":true})");
    EXPECT_EQ(ReadBytes(run.File("analytics.jsonl")),
              R"({"seq":1,"event":"design","id":"LevelCompleted:Waves:Level_100"})"
              "\n"
              R"({"seq":2,"event":"design","id":"LevelCompleted:Waves:Level_101"})"
              "\n"
              R"({"seq":3,"event":"design","id":"LevelCompleted:Waves:Level_102"})"
              "\n");
}

}  // namespace endless_levels_test
