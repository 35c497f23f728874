/*
 * Solves a level and checks what the completion does and in which order: the player's record is
 * raised and saved, the report and the sound go out, onLevelCompleted is raised, then taps are
 * switched off and the panel comes. Open subscribes a listener that copies the file, the reports
 * and the sounds at the moment of the event, so each test can tell what came before it from what
 * came later. Further tests cover a save that fails, counts at their 32-bit limit, and input after
 * the solve.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "file_size_limit.h"
#include "puzzle_scene.h"
#include "shell/player_data_file.h"

namespace puzzle_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class LevelCompletion : public PuzzleScene {
  protected:
    // What was already done when onLevelCompleted was raised.
    struct AtEvent {
        // Empty when there is no player file at that moment.
        std::optional<std::string> file;
        std::vector<std::string> reports;
        std::vector<std::string> sounds;
    };
    std::vector<AtEvent> atEvent;

    // The order matters: the sound switch exists only once the scene is open, and its file is
    // removed before the level is played, so whatever the listener reads was written by the
    // completion itself.
    void Open(::PlayerData player) {
        PuzzleScene::Open({SixWaveLevel(), SixWaveLevel(), SixWaveLevel()}, player);
        SoundOffAndNoPlayerFile();
        controller->onLevelCompleted.Add([this] {
            atEvent.push_back({ReadBytes(PlayerFile()), analytics->designEvents, Played()});
        });
    }

    void Solve() {
        Tap(1);
        Tap(3);
    }
};

TEST_F(LevelCompletion, SavesReportsAndShowsThePanelOneAndThreeQuarterSecondsLater) {
    Open({.wavesProgress = 2, .hintPoints = 1, .completedGames = 6});
    Solve();

    ASSERT_EQ(atEvent.size(), 1u);
    // From the record given above: progress 2 + 1 = 3, hint points 1 + 5 = 6, completed games 6 +
    // 1 = 7.
    EXPECT_EQ(atEvent[0].file, R"({"wavesProgress":3,"hintPoints":6,"completedGames":7,)"
                               R"("audioEnabled":false,"RODOAccepted":true})");
    EXPECT_THAT(atEvent[0].reports, ElementsAre("LevelCompleted:Waves:Level_3"));
    // Two taps but a single "Select": the tap that completes the sum plays the completion sound
    // instead.
    EXPECT_THAT(atEvent[0].sounds, ElementsAre("Select", "LevelCompleted"));
    EXPECT_FALSE(screenEvents->isActive);

    // One second after the solving frame taps are switched off entirely.
    Steps(59);
    EXPECT_TRUE(screenEvents->Enabled());
    Steps(1);
    EXPECT_FALSE(screenEvents->Enabled());
    // And 0.75 s after that the panel comes.
    Steps(44);
    EXPECT_EQ(LevelCompletedPanel(), nullptr);
    Steps(1);
    EXPECT_NE(LevelCompletedPanel(), nullptr);

    EXPECT_EQ(completions, 1);
    EXPECT_THAT(analytics->designEvents, ElementsAre("LevelCompleted:Waves:Level_3"));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(LevelCompletion, AFailedSaveIsLoggedAndTheSequenceGoesOn) {
    Open({});
    // A full disk: no file can grow.
    std::optional<FileSizeLimit> fullDisk(std::in_place, 0);
    Solve();

    EXPECT_THAT(engine.Log().Lines(platform::LogLevel::Warning),
                ElementsAre(HasSubstr("could not be saved")));
    EXPECT_THAT(Errors(), IsEmpty());
    // The failed save leaves no file at all, not even an empty one.
    EXPECT_EQ(ReadBytes(PlayerFile()), std::nullopt);
    EXPECT_EQ(Player().wavesProgress, 1) << "the raised progress stays in memory";
    EXPECT_EQ(Player().completedGames, 1);
    EXPECT_EQ(Player().hintPoints, 5);
    ASSERT_EQ(atEvent.size(), 1u);
    EXPECT_THAT(atEvent[0].reports, ElementsAre("LevelCompleted:Waves:Level_1"));
    EXPECT_THAT(atEvent[0].sounds, ElementsAre("Select", "LevelCompleted"));

    Steps(105);
    EXPECT_FALSE(screenEvents->Enabled());
    EXPECT_NE(LevelCompletedPanel(), nullptr);

    // The next save writes what the failed one could not.
    fullDisk.reset();
    Game::UserPreferences()->Save();
    EXPECT_EQ(ReadBytes(PlayerFile()), R"({"wavesProgress":1,"hintPoints":5,"completedGames":1,)"
                                       R"("audioEnabled":false,"RODOAccepted":true})");
}

TEST_F(LevelCompletion, CountsAtTheirLimitStayThereAndTheSequenceGoesOn) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Five more hint points would run past the 32-bit range from kMax - 1, and one more game from
    // kMax; both must stop at kMax while the progress still rises from 1 to 2.
    Open({.wavesProgress = 1, .hintPoints = kMax - 1, .completedGames = kMax});
    Solve();
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_EQ(Player().wavesProgress, 2);
    EXPECT_EQ(Player().hintPoints, kMax);
    EXPECT_EQ(Player().completedGames, kMax);
    ASSERT_EQ(atEvent.size(), 1u);
    EXPECT_EQ(atEvent[0].file, R"({"wavesProgress":2,"hintPoints":2147483647,)"
                               R"("completedGames":2147483647,"audioEnabled":false,)"
                               R"("RODOAccepted":true})");
    Steps(105);
    EXPECT_NE(LevelCompletedPanel(), nullptr);
}

// Past the list the levels are endless; at the last progress a 32-bit count holds, the next
// start reads the file the game wrote.
TEST_F(LevelCompletion, TheProgressAtItsLimitStaysThere) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    Open({.wavesProgress = kMax});
    // The answer of an endless level is not known to the test, so the board is asked for its
    // correct seats and those buttons are switched on directly instead of tapped.
    const std::vector<bool> correct = controller->Board().CorrectSeats();
    for (std::size_t i = 0; i < correct.size(); ++i) {
        if (correct[i]) {
            buttons[i]->EnableButton();
        }
    }
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(Player().wavesProgress, kMax);
    EXPECT_THAT(analytics->designEvents, ElementsAre("LevelCompleted:Waves:Level_2147483647"));
    ASSERT_EQ(atEvent.size(), 1u);
    // The file must exist before it is dereferenced below, where the game's own reader has to
    // accept the limit value.
    ASSERT_TRUE(atEvent[0].file);
    EXPECT_EQ(ReadPlayerData(*atEvent[0].file, "uprf.dat").wavesProgress, kMax);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(LevelCompletion, ASolvedLevelCountsOnceAndTakesNoMoreHintsOrOffsets) {
    Open({.hintPoints = 10});
    Solve();
    // Lets the drawn sum finish its morph, since SumOnScreen is compared with the answer below.
    Settle();
    ASSERT_EQ(Player().hintPoints, 15);

    controller->OnHintRequest();
    EXPECT_EQ(Player().hintPoints, 15);
    for (const WaveButton* button : buttons) {
        EXPECT_FALSE(button->ClueUsed());
    }

    controller->OnWaveOffsetChanged(1);
    EXPECT_EQ(buttons[3]->Offset(), 0);
    // Waves 1 and 3 unshifted: {1, 2, 0, -1, 0, 1} + {2, 0, 1, 1, -1, 1} = {3, 2, 1, 0, -1, 2}.
    EXPECT_EQ(SumOnScreen(), Samples(SixWaveLevel().answer));

    // Back to the target by another way: still one completion.
    buttons[0]->EnableButton();
    buttons[0]->DisableButton();
    Steps(120);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Player().wavesProgress, 1);
    EXPECT_THAT(analytics->designEvents, ElementsAre("LevelCompleted:Waves:Level_1"));
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace puzzle_test
