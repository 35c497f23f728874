/*
 * Starts the whole game in several ways and checks how far it gets: to the puzzle, to a refusal of
 * its level file, or just to a printed answer. Most tests go through app::RunGame and judge the
 * exit status and the text in `out` and `err`; one drives app::GameApp frame by frame because it
 * has to look at the loaded levels while the game is alive. The two streams belong to the fixture
 * and keep growing over the runs of a test, so loops that compare their text empty them first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/content.h"
#include "core/game_levels.h"
#include "game_app.h"
#include "game_run.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "temp_dir.h"

namespace game_start_test {

using ::testing::HasSubstr;

// The entries of answerIDs are positions in `waves`, counted from 0, and the waves they name must
// add up to `answer`. In the second level position 0 gives [3], the answer, and [-1] is a wave too
// many. The levels hold one and two waves, so a test can tell them apart by count.
constexpr const char* kTwoLevels = R"({"levels": [
  {"waves": [{"_values": [1, 2]}], "answer": {"_values": [1, 2]}, "answerWavesAmount": 1,
   "answerIDs": [0]},
  {"waves": [{"_values": [3]}, {"_values": [-1]}], "answer": {"_values": [3]},
   "answerWavesAmount": 1, "answerIDs": [0]}
]})";

class GameStart : public ::testing::Test {
  protected:
    TempDir directory;
    std::ostringstream out;
    std::ostringstream err;

    // Returns the full path as a string, ready to stand as the value of --levels.
    std::string WriteFile(const char* name, const std::string& content) {
        const auto file = directory.Path() / name;
        WriteBytes(file, content);
        return file.string();
    }
};

TEST_F(GameStart, TheLoadingSceneLeadsToThePuzzleWithinTheFrames) {
    std::vector<std::string> scenes;
    const std::vector<std::string> arguments{
        "--headless", "--frames", "150", "--seed", "3", "--data-dir", directory.Path().string()};
    const int status = app::RunGame(
        arguments, out, err,
        [&scenes](platform::Engine& engine) {
            content::Register(engine);
            // The hook runs before each frame, so the first entry is the scene the game starts in
            // and 150 frames leave 150 entries. It holds `scenes` by reference, which is fine
            // because the vector outlives the RunGame call.
            engine.beforeFrame.Add(
                [&engine, &scenes] { scenes.push_back(engine.ActiveSceneName()); });
        },
        false);
    EXPECT_EQ(status, app::kExitOk) << err.str();
    // Stops the test on a wrong count, since front and back on an empty vector are undefined.
    ASSERT_EQ(scenes.size(), 150u);
    EXPECT_EQ(scenes.front(), Scenes::kLoadingScene);
    EXPECT_EQ(scenes.back(), "WavesScene");
}

TEST_F(GameStart, ALevelFileReplacesTheShippedLevels) {
    app::GameOptions options;
    options.headless = true;
    options.dataDir = directory.Path().string();
    options.levels = WriteFile("levels.json", kTwoLevels);
    app::GameApp game(options, content::Register, false);
    // The limit of 600 frames ends the loop when the puzzle never comes up; the assertion after it
    // then reports the scene that was reached.
    while (game.Engine().ActiveSceneName() != "WavesScene" && game.Engine().FrameCount() < 600) {
        game.RunFrame();
    }
    ASSERT_EQ(game.Engine().ActiveSceneName(), "WavesScene");
    EXPECT_EQ(Game::GameLevels()->WavesLevelsAmount(), 2);
    // Levels are counted from 0, so this is the second one of the file, with its two waves.
    EXPECT_EQ(Game::GameLevels()->GetWavesLevel(1).waves.size(), 2u);
}

TEST_F(GameStart, ABadLevelFileIsRefusedNamingTheProblem) {
    struct Case {
        const char* name;
        std::string content;
        const char* message;
    };
    // The files go from text that is no JSON, through a missing field, to levels that parse but
    // break a rule of play. In unsolvable.json level 0 is sound and level 1 offers [1] for an
    // answer of [2], so the message has to name the right level. In one-wave-twice.json [1, 2]
    // taken twice does give [2, 4], so the sum alone would not catch it.
    const Case cases[] = {
        {"truncated.json", R"({"levels": [)", "malformed JSON"},
        {"no-answer.json",
         R"({"levels": [{"waves": [], "answerWavesAmount": 0, "answerIDs": []}]})", "answer"},
        {"text.json", "levels", "malformed JSON"},
        // Readable but not playable: the game plays only what the level check passes.
        {"bad-position.json",
         R"({"levels": [{"waves": [{"_values": [1]}], "answer": {"_values": [1]},
                         "answerWavesAmount": 1, "answerIDs": [3]}]})",
         "level 0: answerIDs"},
        {"unsolvable.json",
         R"({"levels": [{"waves": [{"_values": [1]}], "answer": {"_values": [1]},
                         "answerWavesAmount": 1, "answerIDs": [0]},
                        {"waves": [{"_values": [1]}], "answer": {"_values": [2]},
                         "answerWavesAmount": 1, "answerIDs": [0]}]})",
         "level 1: the waves at answerIDs [0] add up to"},
        // Adds up only by switching one button on twice.
        {"one-wave-twice.json",
         R"({"levels": [{"waves": [{"_values": [1, 2]}, {"_values": [0, 1]}],
                         "answer": {"_values": [2, 4]},
                         "answerWavesAmount": 2, "answerIDs": [0, 0]}]})",
         "level 0: answerIDs [0, 0] name a wave more often than the level holds it"},
        // Adds up, but the puzzle's sum is clamped to -5 … 5, so no player could reach it.
        {"beyond-bounds.json",
         R"({"levels": [{"waves": [{"_values": [6, 1]}], "answer": {"_values": [6, 1]},
                         "answerWavesAmount": 1, "answerIDs": [0]}]})",
         "level 0: the answer has samples outside -5 to 5"},
        {"no-waves.json",
         R"({"levels": [{"waves": [], "answer": {"_values": []},
                         "answerWavesAmount": 0, "answerIDs": []}]})",
         "level 0: the level has no waves"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the message of an earlier case could satisfy a later one; two of them
        // expect the same "malformed JSON".
        err.str("");
        const std::string file = WriteFile(c.name, c.content);
        const std::vector<std::string> arguments{"--headless", "--levels", file, "--frames", "1"};
        EXPECT_EQ(app::RunGame(arguments, out, err, content::Register, false), app::kExitRefused);
        EXPECT_THAT(err.str(), HasSubstr("--levels: " + file + ": "));
        EXPECT_THAT(err.str(), HasSubstr(c.message));
    }
    const std::string missing = (directory.Path() / "missing.json").string();
    const std::vector<std::string> arguments{"--headless", "--levels", missing};
    EXPECT_EQ(app::RunGame(arguments, out, err, content::Register, false), app::kExitRefused);
    // `err` still holds the last case's text, but the path of missing.json can only come from this
    // run.
    EXPECT_THAT(err.str(), HasSubstr(missing + ": no such file"));
}

}  // namespace game_start_test

namespace game_start_test {

TEST_F(GameStart, HelpAndVersionAnswerWithoutStartingTheGame) {
    const struct {
        std::vector<std::string> arguments;
        std::string printed;
    } cases[] = {
        {{"--version"}, "zarvello " ZARVELLO_VERSION "\n"},
        {{"--headless", "--help"}, app::kUsage},
    };
    for (const auto& c : cases) {
        // The printed text is compared whole, so what the case before printed has to go.
        out.str("");
        EXPECT_EQ(app::RunGame(c.arguments, out, err, content::Register, false), app::kExitOk);
        EXPECT_EQ(out.str(), c.printed);
    }
    // `err` is not emptied in the loop, so this one check covers both runs.
    EXPECT_EQ(err.str(), "");
}

}  // namespace game_start_test
