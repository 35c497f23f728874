// The game in its window, on SDL's dummy drivers: a script solves the first level, goes on with
// the next-level button, and screenshots show each level's target where it belongs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "content/content.h"
#include "game_run.h"
#include "game_sounds.h"
#include "picture.h"
#include "platform/clipboard.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "shell/user_preferences.h"
#include "temp_dir.h"

namespace window_play_test {

// Level 1 is solved by the second wave, a plateau at 3; level 2's target is a trough at -2.
constexpr const char* kLevels = R"({"levels": [
  {"waves": [{"_values": [2, -1, 1]}, {"_values": [3, 3, 3]}], "answer": {"_values": [3, 3, 3]},
   "answerWavesAmount": 1, "answerIDs": [1]},
  {"waves": [{"_values": [-2, -2, -2]}, {"_values": [1, 2, 1]}], "answer": {"_values": [-2, -2, -2]},
   "answerWavesAmount": 1, "answerIDs": [0]}
]})";

// The puzzle scene's geometry in a 540 × 960 screenshot of the 10.8 × 19.2 world: the play area
// is centred 3.6 units up, and three samples are drawn 0.64 units per unit of height.
int RowOfHeight(float sample, int pictureHeight) {
    // World y grows upwards from the middle and rows grow downwards from the top edge at 9.6,
    // hence the subtraction. At 960 rows a unit is 50 rows: height 3 is world 5.52 and about row
    // 204, height 0 is row 300, and height −2 is world 2.32 and about row 364.
    const float world = 3.6f + 0.64f * sample;
    return static_cast<int>((9.6f - world) / 19.2f * static_cast<float>(pictureHeight));
}

// Pixels near the colour around a height, in the middle column (the second sample).
int CountAt(const Picture& picture, float sample, Pixel colour) {
    // Twelve rows either way are 0.24 world units, or 0.375 of a sample's height. That leaves room
    // for the line's thickness and for rounding, while the bands around 3, 0 and −2 stay well
    // apart: the nearest two are 64 rows from each other.
    const int row = RowOfHeight(sample, picture.Height());
    return picture.CountInColumn(picture.Width() / 2, row - 12, row + 12, colour, 40);
}

class WindowPlay : public ::testing::Test {
  protected:
    TempDir directory;
    std::ostringstream out;
    std::ostringstream err;

    // SDL reads these when it starts, which happens inside RunGame, so they have to be set before
    // it. The 1 replaces a value already in the environment. The software renderer lets the
    // pictures be drawn without a graphics card.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
    }

    std::string File(const char* name) const { return (directory.Path() / name).string(); }
};

// The three screenshots stand before the tap, after it and after the next level has come in. Both
// targets are flat, so the middle column meets the line at exactly the height asked for.
TEST_F(WindowPlay, AScriptSolvesALevelAndTheNextLevelButtonBringsTheNext) {
    WriteBytes(File("levels.json"), kLevels);
    // A player who agreed to the privacy prompt before: no consent panel covers the level.
    constexpr const char* kPlayer = R"({"wavesProgress":0,"hintPoints":0,"completedGames":0,)"
                                    R"("audioEnabled":true,"RODOAccepted":true})";
    WriteBytes(File("uprf.dat"), kPlayer);
    // The times leave room for the game's own motion: 0.8 s from the tap to the picture of the
    // solved level, and 2.5 s from the next-level button to the picture of the new one.
    WriteBytes(File("script.txt"), "1.0 screenshot " + File("start.png") +
                                       "\n1.2 tap WaveButton_1\n"
                                       "2.0 screenshot " +
                                       File("solved.png") +
                                       "\n3.5 tap NextLevelButton\n"
                                       "6.0 screenshot " +
                                       File("next.png") + "\n6.5 quit\n");
    const std::vector<std::string> arguments{"--seed",     "2",
                                             "--data-dir", directory.Path().string(),
                                             "--levels",   File("levels.json"),
                                             "--script",   File("script.txt")};
    const int status = app::RunGame(
        arguments, out, err,
        [](platform::Engine& engine) {
            content::Register(engine);
            app::RegisterSounds(engine);
        },
        false);
    // Stops here on a failure, as the pictures read below may then not exist.
    ASSERT_EQ(status, app::kExitOk) << err.str();

    // The colours are far enough apart for the tolerance of 40: in green the target is about 99 of
    // 255 and the sum about 214, and the solved sum has full red where the open sum has about 92.
    const Pixel target = Bytes({0.38f, 0.39f, 0.43f, 1});
    const Pixel sum = Bytes({0.36f, 0.84f, 0.95f, 1});
    const Pixel solvedSum = Bytes({1, 0.8f, 0.25f, 1});

    const Picture start(File("start.png"));
    EXPECT_GT(CountAt(start, 3, target), 0) << "the first target is drawn at its height";
    // Level 2's height, checked empty now and filled in the third picture. The pair shows that the
    // count follows the target and is not met by something that is always on screen.
    EXPECT_EQ(CountAt(start, -2, target), 0);
    EXPECT_GT(CountAt(start, 0, sum), 0) << "the empty sum lies on the zero line";
    EXPECT_EQ(CountAt(start, 3, sum), 0);

    const Picture solved(File("solved.png"));
    // The sum has moved from the zero line up to 3 and changed colour. The open sum's colour would
    // not be counted here.
    EXPECT_GT(CountAt(solved, 3, solvedSum), 0) << "the solved sum covers the target";

    const Picture next(File("next.png"));
    EXPECT_GT(CountAt(next, -2, target), 0) << "the second level's target is on screen";
    EXPECT_EQ(CountAt(next, 3, target), 0);
    EXPECT_GT(CountAt(next, 0, sum), 0) << "with a fresh, empty sum";
    // The level file's progress is its own.
    EXPECT_EQ(ReadBytes(directory.Path() / UserPreferences::PackFileName(kLevels)),
              R"({"wavesProgress":1,"hintPoints":5,"completedGames":1,"audioEnabled":true,)"
              R"("RODOAccepted":true})");
    // Byte for byte what was written before the run: a level file's play does not touch the
    // player's own record when the consent and the sound setting stay as they were.
    EXPECT_EQ(ReadBytes(directory.Path() / "uprf.dat"), kPlayer);
}

// The picture is aimed at a directory that does not exist. The run has to fail with the path in
// its message, and must not create the directory to make the write work.
TEST_F(WindowPlay, AScreenshotThatCannotBeWrittenFailsTheRunAndLeavesNothingBehind) {
    const std::string shot = (directory.Path() / "missing" / "shot.png").string();
    WriteBytes(File("script.txt"), "0.5 screenshot " + shot + "\n1.0 quit\n");
    const std::vector<std::string> arguments{
        "--seed", "2", "--data-dir", directory.Path().string(), "--script", File("script.txt")};
    EXPECT_EQ(app::RunGame(arguments, out, err, content::Register, false), app::kExitScriptFailed);
    EXPECT_NE(err.str().find("Cannot write the screenshot " + shot), std::string::npos)
        << err.str();
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "missing"));
}

// ShareButton is tapped before NextLevelButton, while the solved level's panel is still up. The
// statistics are opened last, so that they already count the level just solved. The record starts
// without any daily entries, which is why the streak comes out as 1.
TEST_F(WindowPlay, ADailyLevelIsPlayedSharedAndCountedInTheStatistics) {
    WriteBytes(File("uprf.dat"), R"({"wavesProgress":5,"hintPoints":0,"completedGames":5,)"
                                 R"("audioEnabled":true,"RODOAccepted":true})");
    // The daily level of 2027-01-04 is solved by its waves 3 and 2.
    WriteBytes(File("script.txt"),
               "1.5 tap OptionsButton\n"
               "2.5 tap DailyButton\n"
               "5.5 tap WaveButton_3\n"
               "5.5 tap WaveButton_2\n"
               "8.5 tap ShareButton\n"
               "9.0 tap NextLevelButton\n"
               "12.0 tap OptionsButton\n"
               "13.0 tap StatisticsButton\n"
               "13.5 quit\n");
    // Both outlive the run, as they are filled from inside it and checked after it has ended.
    std::string clipboard;
    std::string streak;
    const std::vector<std::string> arguments{"--seed",     "2",
                                             "--date",     "2027-01-04",
                                             "--data-dir", directory.Path().string(),
                                             "--script",   File("script.txt")};
    const int status = app::RunGame(
        arguments, out, err,
        [&](platform::Engine& engine) {
            content::Register(engine);
            app::RegisterSounds(engine);
            // Read while the window's clipboard is there.
            engine.afterFrame.Add([&engine, &clipboard, &streak] {
                // Overwritten after each frame, so the text of the last frame is what remains.
                clipboard = platform::Clipboard::Text();
                // The row is there only while the statistics are shown, so the earlier frames find
                // nothing and leave the string empty. Once it is there, it must hold Value, Label
                // and a Text, as the chain below does not check for them.
                if (platform::SceneObject* row = engine.FindObject("DailyStreak")) {
                    streak = row->FindChild("Value")
                                 ->FindChild("Label")
                                 ->GetComponent<platform::Text>()
                                 ->text;
                }
            });
        },
        false);
    ASSERT_EQ(status, app::kExitOk) << err.str();
    // The date is the one given with --date, so the text does not depend on the day the test runs.
    // The script takes no hint, hence the 0.
    EXPECT_EQ(clipboard, "Zarvello: Daily level 2027-01-04\nTime: 0:02\nHints used: 0");
    EXPECT_EQ(streak, "1");
}

}  // namespace window_play_test
