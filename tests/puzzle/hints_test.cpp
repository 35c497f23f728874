#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "file_size_limit.h"
#include "puzzle/wave_hint_controller.h"
#include "puzzle_scene.h"

namespace puzzle_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class Hints : public PuzzleScene {
  protected:
    // What one hint did, read from the buttons' states before and after it.
    std::string RequestHint() {
        std::vector<bool> wasOn;
        std::vector<bool> wasLocked;
        for (const WaveButton* button : buttons) {
            wasOn.push_back(button->IsOn());
            wasLocked.push_back(button->ClueUsed());
        }
        hintButton->onClick.Raise();
        std::string done;
        for (int i = 0; i < kButtons; ++i) {
            if (buttons[i]->ClueUsed() && !wasLocked[i]) {
                const char* what = !buttons[i]->IsOn() ? "removed "
                                   : wasOn[i]          ? "confirmed "
                                                       : "revealed ";
                done += what + std::to_string(i);
            }
        }
        return done.empty() ? "nothing" : done;
    }
};

TEST_F(Hints, WithFourPointsTheButtonIsOffAndARequestSpendsNothing) {
    Open({SixWaveLevel()}, {.hintPoints = 4});
    SoundOffAndNoPlayerFile();
    EXPECT_FALSE(hintButton->interactable);
    EXPECT_EQ(balanceText->text, "4");

    EXPECT_EQ(RequestHint(), "nothing");
    EXPECT_EQ(Player().hintPoints, 4);
    EXPECT_EQ(ReadBytes(PlayerFile()), std::nullopt) << "nothing was saved";
    EXPECT_THAT(ActiveIds(), IsEmpty());
}

TEST_F(Hints, WithFivePointsAHintIsSavedAsBoughtBeforeItShows) {
    Open({SixWaveLevel()}, {.hintPoints = 5});
    SoundOffAndNoPlayerFile();
    EXPECT_TRUE(hintButton->interactable);
    EXPECT_EQ(balanceText->text, "5");

    std::optional<std::string> savedWhenShown;
    controller->mainWaveDrawer->onPathUpdated.Add([&] {
        if (!savedWhenShown) {
            savedWhenShown = ReadBytes(PlayerFile());
        }
    });
    EXPECT_EQ(RequestHint(), "revealed 1");
    // The bought hint is counted in the same write.
    EXPECT_EQ(savedWhenShown, R"({"wavesProgress":0,"hintPoints":0,"completedGames":0,)"
                              R"("audioEnabled":false,"RODOAccepted":true,"dailySolved":[],)"
                              R"("dailyStreak":0,"bestDailyStreak":0,"hintsBought":1,"replays":0,)"
                              R"("minutesPlayed":0})");
    EXPECT_EQ(Player().hintPoints, 0);
    EXPECT_EQ(balanceText->text, "0");
    EXPECT_FALSE(hintButton->interactable);
    EXPECT_THAT(ActiveIds(), ElementsAre(1));
}

TEST_F(Hints, EachHintLocksTheNextButtonByItsKind) {
    struct Case {
        const char* name;
        std::vector<int> switchedOn;
        // The offset given to the last of them.
        std::int32_t offset;
        std::vector<std::string> hints;
    };
    // The level's answer is buttons 1 and 3; each case ends solved.
    const Case cases[] = {
        {"correct waves off are revealed in position order", {}, 0, {"revealed 1", "revealed 3"}},
        {"correct waves on are confirmed, then a wrong one removed",
         {5, 3, 1, 0},
         0,
         {"confirmed 1", "confirmed 3", "removed 0", "removed 5"}},
        {"a shifted correct wave is confirmed back at its place",
         {1},
         1,
         {"revealed 3", "confirmed 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open({SixWaveLevel()}, {.hintPoints = 100});
        for (int id : c.switchedOn) {
            Tap(id);
        }
        controller->OnWaveOffsetChanged(static_cast<float>(c.offset));
        std::vector<std::string> hints;
        for (std::size_t i = 0; i < c.hints.size(); ++i) {
            hints.push_back(RequestHint());
        }
        EXPECT_THAT(hints, ElementsAreArray(c.hints));
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(Player().hintPoints, 100 - 5 * static_cast<int>(c.hints.size()) + 5);
    }
}

// A hint puts a correct wave where the level's answer is built and locks it there: the offset
// control moves the unlocked wave switched on last, or nothing, so no hint is ever undone.
TEST_F(Hints, ARevealedOrConfirmedWaveGoesToOffsetZeroAndStaysThere) {
    struct Case {
        const char* name;
        std::vector<int> taps;
        // Taps after the offset control moved the last switched-on wave by one.
        std::vector<int> tapsAfterShift;
        std::string hint;
        // The button the offset control moves after the hint; -1 for none.
        int shifted;
        // What solves the level after the hint.
        int finishingTap;
    };
    const Case cases[] = {
        {"confirmed while the control moves another wave", {3, 0, 1}, {0, 0}, "confirmed 1", 0, 0},
        {"confirmed while it was the one the control moves", {3, 0, 1}, {}, "confirmed 1", 0, 0},
        {"revealed while shifted and off", {1}, {1}, "revealed 1", -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open({SixWaveLevel()}, {.hintPoints = 5});
        for (int id : c.taps) {
            Tap(id);
        }
        controller->OnWaveOffsetChanged(1);
        for (int id : c.tapsAfterShift) {
            Tap(id);
        }
        EXPECT_EQ(RequestHint(), c.hint);
        EXPECT_EQ(buttons[1]->Offset(), 0);
        EXPECT_EQ(controller->ActiveWaveButton(), c.shifted < 0 ? nullptr : buttons[c.shifted]);
        controller->OnWaveOffsetChanged(2);
        EXPECT_EQ(buttons[1]->Offset(), 0) << "the control never moves the locked wave";
        controller->OnWaveOffsetChanged(0);
        Tap(c.finishingTap);
        EXPECT_EQ(completions, 1);
        Settle();
        EXPECT_EQ(SumOnScreen(), Samples(SixWaveLevel().answer));
    }
}

// Equal answer waves share one position in answerIDs; every copy the answer holds is correct.
TEST_F(Hints, CopiesOfAnAnswerWaveCountAsOftenAsTheAnswerHoldsThem) {
    WavesLevel level;
    level.waves = {Wave{1, 2, -1}, Wave{1, 2, -1}, Wave{0, 1, 1}};
    level.answer = Wave{2, 4, -2};
    level.answerWavesAmount = 2;
    level.answerIDs = {0, 0};
    struct Case {
        const char* name;
        std::vector<int> switchedOn;
        std::vector<std::string> hints;
    };
    const Case cases[] = {
        {"both copies are revealed", {}, {"revealed 0", "revealed 1"}},
        {"a copy that is on is confirmed, never removed",
         {1, 2},
         {"revealed 0", "confirmed 1", "removed 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open({level}, {.hintPoints = 100});
        for (int id : c.switchedOn) {
            Tap(id);
        }
        std::vector<std::string> hints;
        for (std::size_t i = 0; i < c.hints.size(); ++i) {
            hints.push_back(RequestHint());
        }
        EXPECT_THAT(hints, ElementsAreArray(c.hints));
        EXPECT_EQ(completions, 1);
    }

    // Where the answer holds the wave once, the copy the player chose is the correct one.
    level.answer = Wave{1, 2, -1};
    level.answerWavesAmount = 1;
    level.answerIDs = {0};
    Open({level}, {.hintPoints = 100});
    Tap(2);
    Tap(1);
    EXPECT_EQ(RequestHint(), "confirmed 1");
    EXPECT_EQ(RequestHint(), "removed 2");
    EXPECT_EQ(completions, 1);
}

TEST_F(Hints, AHintWithNothingToDoCostsNothingAndTheButtonSaysSo) {
    // A hand-made level that names no answer wave: no hint can help.
    WavesLevel level = SixWaveLevel();
    level.answerIDs = {};
    Open({level}, {.hintPoints = 5});
    SoundOffAndNoPlayerFile();
    EXPECT_FALSE(hintButton->interactable);
    controller->hintController->RequestHint(level);
    EXPECT_EQ(Player().hintPoints, 5);
    EXPECT_EQ(ReadBytes(PlayerFile()), std::nullopt) << "nothing was saved";

    // A solved level has nothing left to hint either.
    Open({SixWaveLevel()}, {.hintPoints = 5});
    EXPECT_TRUE(hintButton->interactable);
    Tap(1);
    Tap(3);
    EXPECT_FALSE(hintButton->interactable);
    controller->OnHintRequest();
    EXPECT_EQ(Player().hintPoints, 10) << "the reward only";
}

TEST_F(Hints, AFailedSaveStillGivesTheBoughtHint) {
    Open({SixWaveLevel()}, {.hintPoints = 5});
    SoundOffAndNoPlayerFile();
    {
        const FileSizeLimit fullDisk(0);
        EXPECT_EQ(RequestHint(), "revealed 1");
    }
    EXPECT_EQ(Player().hintPoints, 0);
    EXPECT_THAT(engine.Log().Lines(platform::LogLevel::Warning),
                ElementsAre(HasSubstr("The bought hint could not be saved")));
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_EQ(ReadBytes(PlayerFile()), std::nullopt);

    Game::UserPreferences()->Save();
    EXPECT_THAT(ReadBytes(PlayerFile()), testing::Optional(HasSubstr("\"hintPoints\":0")));
}

}  // namespace
}  // namespace puzzle_test
