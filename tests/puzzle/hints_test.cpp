#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "puzzle_scene.h"

namespace puzzle_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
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
    EXPECT_EQ(savedWhenShown, R"({"wavesProgress":0,"hintPoints":0,"completedGames":0,)"
                              R"("audioEnabled":false,"RODOAccepted":true})");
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
        bool solves;
    };
    // The level's answer is buttons 1 and 3.
    const Case cases[] = {
        {"correct waves off are revealed in position order",
         {},
         0,
         {"revealed 1", "revealed 3"},
         true},
        {"correct waves on are confirmed, then a wrong one removed",
         {5, 3, 1, 0},
         0,
         {"confirmed 1", "confirmed 3", "removed 0", "removed 5"},
         true},
        {"with every correct wave locked a hint does nothing",
         {1},
         1,
         {"revealed 3", "confirmed 1", "nothing"},
         false},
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
        EXPECT_EQ(completions, c.solves ? 1 : 0);
        const int reward = c.solves ? 5 : 0;
        EXPECT_EQ(Player().hintPoints, 100 - 5 * static_cast<int>(c.hints.size()) + reward)
            << "every hint costs its points, even one that finds nothing to lock";
    }
}

TEST_F(Hints, AHintKeepsTheShiftOfTheWaveItReveals) {
    Open({SixWaveLevel()}, {.hintPoints = 5});
    Tap(1);
    Tap(1);
    controller->OnWaveOffsetChanged(2);
    EXPECT_EQ(RequestHint(), "revealed 1");
    EXPECT_EQ(buttons[1]->Offset(), 2);
    Settle();
    EXPECT_THAT(SumOnScreen(), ElementsAre(0, -1, 0, 1, 1, 2));
}

}  // namespace
}  // namespace puzzle_test
