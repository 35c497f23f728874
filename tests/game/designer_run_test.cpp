// The level creation tool driven by a script, as a designer's session runs: typed numbers, kept
// levels saved to --levels-out, and the saved file played by the game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/content.h"
#include "core/level_check.h"
#include "core/waves_level_parser.h"
#include "game_run.h"
#include "temp_dir.h"

namespace designer_run_test {

using ::testing::HasSubstr;

// All runs of a test share one data directory, so a file that one run saves can be handed to the
// next.
class DesignerRun : public ::testing::Test {
  protected:
    TempDir directory;
    std::ostringstream out;
    std::ostringstream err;

    int Run(std::vector<std::string> arguments) {
        // The common options go in front of the test's own, with the same seed for every run.
        arguments.insert(arguments.begin(),
                         {"--headless", "--data-dir", directory.Path().string(), "--seed", "4"});
        return app::RunGame(arguments, out, err, content::Register, false);
    }
};

TEST_F(DesignerRun, TypedInputsMakeKeptLevelsThatTheGamePlays) {
    const auto script = directory.Path() / "create.txt";
    const auto kept = directory.Path() / "kept.json";
    // Backspace comes before each number so that the typed digit replaces the one in the field
    // instead of joining it. Two levels are added before the first save and one before the second,
    // which makes the three expected below.
    WriteBytes(script, R"(# three targets each side, two answer waves of four sections
0.1 tap ValuesField
0.2 key Backspace
0.3 type 3
0.4 key Return
0.5 tap SectionsField
0.6 key Backspace
0.7 type 4
0.8 tap AnswersField
0.9 key Backspace
1.0 type 2
1.1 tap GenerateButton
1.3 tap AddButton
1.5 tap GenerateButton
1.7 tap AddButton
1.9 tap SaveButton
2.1 tap GenerateButton
2.3 tap AddButton
2.5 tap SaveButton
)");
    ASSERT_EQ(Run({"--scene", "LevelCreation", "--script", script.string(), "--levels-out",
                   kept.string()}),
              app::kExitOk)
        << err.str();

    const auto text = ReadBytes(kept);
    ASSERT_TRUE(text);
    const WavesLevels levels = WavesLevelParser::Parse(*text, "kept.json");
    ASSERT_EQ(levels.levels.size(), 3u) << "the second save appends to the first";
    for (const WavesLevel& level : levels.levels) {
        EXPECT_EQ(FindLevelProblems(level, content::kPuzzleLimits), std::vector<std::string>{});
        // Four sections were typed for the length and two answers for the IDs. The number of waves
        // was not typed, so 3 is what the tool uses by itself.
        EXPECT_EQ(level.answer.Length(), 4);
        EXPECT_EQ(level.waves.size(), 3u);
        EXPECT_EQ(level.answerIDs.size(), 2u);
        for (const float sample : level.answer.Points()) {
            // The typed 3 bounds the samples: -3 and 2 pass, 3 does not, and neither does a flat
            // 0.
            EXPECT_TRUE(sample >= -3 && sample < 3 && sample != 0) << sample;
        }
    }

    // Parsing is not enough: the saved file also has to run in the game proper and in the WaveTest
    // scene.
    EXPECT_EQ(Run({"--levels", kept.string(), "--frames", "60"}), app::kExitOk) << err.str();
    EXPECT_EQ(Run({"--scene", "WaveTest", "--levels", kept.string(), "--frames", "10"}),
              app::kExitOk)
        << err.str();
}

// A try from the tool and back, as a script taps it: the level is kept after it, and nothing of
// the player's progress moved (the puzzle scene stores only the sound switch).
TEST_F(DesignerRun, ATriedLevelComesBackToTheToolAndIsKept) {
    const auto script = directory.Path() / "try.txt";
    const auto kept = directory.Path() / "kept.json";
    WriteBytes(script, R"(0.2 tap GenerateButton
0.4 tap TryButton
3.0 tap BackToToolButton
5.0 tap AddButton
5.2 tap SaveButton
)");
    ASSERT_EQ(Run({"--scene", "LevelCreation", "--script", script.string(), "--levels-out",
                   kept.string(), "--check-taps"}),
              app::kExitOk)
        << err.str();
    const auto text = ReadBytes(kept);
    ASSERT_TRUE(text) << err.str();
    // Generate was tapped only before the try, so the one level saved is the one that came back
    // with the designer.
    EXPECT_EQ(WavesLevelParser::Parse(*text, "kept.json").levels.size(), 1u);
    // The counts are checked only if the run left a player file. Matching just its start leaves
    // the switches after them free.
    if (const auto player = ReadBytes(directory.Path() / "uprf.dat")) {
        EXPECT_THAT(*player, HasSubstr(R"({"wavesProgress":0,"hintPoints":0,"completedGames":0,)"));
    }
}

TEST_F(DesignerRun, AnEmptyOutputNameIsRefused) {
    // The option is present but its value is empty, so the run must refuse it and name the option
    // in the error.
    EXPECT_EQ(Run({"--scene", "LevelCreation", "--levels-out", ""}), app::kExitRefused);
    EXPECT_THAT(err.str(), HasSubstr("--levels-out"));
}

}  // namespace designer_run_test
