// The whole road of one tap, as a player's script drives it: the loading scene, the puzzle, a
// tap on the answer wave, and every effect of the solved level in the player's files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "headless_play.h"

namespace solve_level_test {

using ::testing::HasSubstr;

// The second wave is the answer of the first level.
constexpr const char* kLevels = R"({"levels": [
  {"waves": [{"_values": [2, -1, 1]}, {"_values": [1, 3, -2]}], "answer": {"_values": [1, 3, -2]},
   "answerWavesAmount": 1, "answerIDs": [1]},
  {"waves": [{"_values": [3]}, {"_values": [-1]}], "answer": {"_values": [3]},
   "answerWavesAmount": 1, "answerIDs": [0]}
]})";

class SolveLevel : public ::testing::Test, public HeadlessPlay {
  protected:
    int Play(std::string_view script) {
        WriteBytes(File("levels.json"), kLevels);
        return HeadlessPlay::Play(script, {"--levels", File("levels.json").string()});
    }
    std::optional<std::string> Progress() const { return ReadBytes(PackFile(kLevels)); }
};

TEST_F(SolveLevel, ATapOnTheAnswerSolvesTheLevelAndSavesEverything) {
    ASSERT_EQ(Play("1.0 tap WaveButton_1\n4.0 quit\n"), app::kExitOk) << err.str();

    EXPECT_EQ(Progress(),
              R"({"wavesProgress":1,"hintPoints":5,"completedGames":1,"audioEnabled":true,)"
              R"("RODOAccepted":false})");
    // The sound switch's first state is the player's; the level file's progress is not.
    EXPECT_EQ(ReadBytes(directory.Path() / "uprf.dat"),
              R"({"wavesProgress":0,"hintPoints":0,"completedGames":0,"audioEnabled":true,)"
              R"("RODOAccepted":false})");
    EXPECT_EQ(ReadBytes(directory.Path() / "analytics.jsonl"),
              R"({"seq":1,"event":"design","id":"LevelCompleted:Waves:Level_1"})"
              "\n");
}

TEST_F(SolveLevel, TheNextLevelButtonBringsTheNextLevel) {
    // The consent panel comes up over the solved level; the player agrees, once for good.
    ASSERT_EQ(Play("1.0 tap WaveButton_1\n"
                   "2.5 tap AgreeButton\n"
                   "3.5 tap NextLevelButton\n"
                   "6.0 tap WaveButton_0\n"
                   "9.0 quit\n"),
              app::kExitOk)
        << err.str();

    EXPECT_EQ(Progress(),
              R"({"wavesProgress":2,"hintPoints":10,"completedGames":2,"audioEnabled":true,)"
              R"("RODOAccepted":true})");
    EXPECT_EQ(ReadBytes(directory.Path() / "analytics.jsonl"),
              R"({"seq":1,"event":"design","id":"LevelCompleted:Waves:Level_1"})"
              "\n"
              R"({"seq":2,"event":"design","id":"LevelCompleted:Waves:Level_2"})"
              "\n");
}

TEST_F(SolveLevel, AWrongWaveSolvesNothing) {
    ASSERT_EQ(Play("1.5 tap WaveButton_0\n4.0 quit\n"), app::kExitOk) << err.str();
    EXPECT_THAT(Progress().value_or(""), HasSubstr(R"("wavesProgress":0)"));
    EXPECT_EQ(ReadBytes(directory.Path() / "analytics.jsonl"), std::nullopt);
}

TEST_F(SolveLevel, AButtonWithoutAWaveCannotBeTapped) {
    EXPECT_EQ(Play("1.5 tap WaveButton_2\n"), app::kExitScriptFailed);
    EXPECT_THAT(err.str(), HasSubstr("WaveButton_2"));
}

}  // namespace solve_level_test
