/*
 * Drives the puzzle screen through taps, hints and the offset control, and checks the sum of the
 * switched-on waves that it draws and compares with the answer. PuzzleScene opens the levels and
 * collects completions, loaded levels, sounds and errors. A tap reaches a WaveButton, the
 * controller adds up the active waves, clamps the sum, compares it with the answer and starts a
 * morph of the drawn line. The comparison does not wait for the morph, so completions can be read
 * right after a tap, while the drawn sum is read after Settle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "puzzle_scene.h"

namespace puzzle_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GameController : public PuzzleScene {};

TEST_F(GameController, FillsTheFirstButtonsAndHidesTheRest) {
    WavesLevel small = SixWaveLevel();
    small.waves.resize(3);
    // Progress 1 opens the second level, so the three-wave copy is the one loaded. Cutting its
    // waves leaves its answer as it was.
    Open({SixWaveLevel(), small}, {.wavesProgress = 1});

    for (int i = 0; i < kButtons; ++i) {
        SCOPED_TRACE(i);
        const bool filled = i < 3;
        EXPECT_EQ(buttons[i]->Object().ActiveSelf(), filled);
        if (filled) {
            EXPECT_EQ(Samples(buttons[i]->Wave()), Samples(small.waves[i]));
            EXPECT_EQ(Samples(buttons[i]->drawer->Wave()), Samples(small.waves[i]));
        } else {
            EXPECT_FALSE(buttons[i]->Wave().HasArray());
        }
    }
    EXPECT_EQ(Samples(controller->correctWaveDrawer->Wave()), Samples(small.answer));
    EXPECT_THAT(SumOnScreen(), ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_THAT(loadedLevels, ElementsAre(1));
    EXPECT_THAT(controller->ActiveWaves(), IsEmpty());
    EXPECT_EQ(completions, 0);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(GameController, TapsOnTilesSwitchWavesIntoTheSumUntilItIsSolved) {
    Open({SixWaveLevel()});

    Tap(1);
    EXPECT_TRUE(buttons[1]->IsOn());
    EXPECT_TRUE(buttons[1]->bordersSprite->Enabled());
    EXPECT_THAT(ActiveIds(), ElementsAre(1));
    Settle();
    EXPECT_EQ(SumOnScreen(), Samples(SixWaveLevel().waves[1]));
    EXPECT_EQ(completions, 0);

    Tap(3);
    EXPECT_THAT(ActiveIds(), ElementsAre(1, 3));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(screenEvents->isActive) << "taps are blocked at once";
    // The completion sound starts before the solving tap's own sound, in the same frame.
    EXPECT_THAT(Played(), ElementsAre("Select", "LevelCompleted", "Select"));
    Settle();
    EXPECT_EQ(SumOnScreen(), Samples(SixWaveLevel().answer));

    // The level is solved and taps are blocked, so this one must leave button 0 off and the active
    // waves as they were.
    Tap(0);
    EXPECT_FALSE(buttons[0]->IsOn());
    EXPECT_THAT(ActiveIds(), ElementsAre(1, 3));
    EXPECT_THAT(Errors(), IsEmpty());
}

// Samples that are not whole, which float addition in another order misses by one unit in the
// last place: every order of taps solves the level.
TEST_F(GameController, TheOrderOfTapsNeverDecides) {
    WavesLevel uneven;
    uneven.waves = {Wave{-2.2f, 1, 1, 1}, Wave{2.1f, 1, 1, 1}, Wave{1.6f, 1, -1, 1}};
    // Added in the order 0, 1, 2, the first samples give exactly 1.4999999f. Starting with 2.1f +
    // 1.6f rounds the partial sum down, and taking 2.2f from it ends one unit lower, so an exact
    // comparison of running sums would fail for the orders {1, 2, 0} and {2, 1, 0}.
    uneven.answer = Wave{1.4999999f, 3, 1, 3};
    uneven.answerWavesAmount = 3;
    uneven.answerIDs = {0, 1, 2};
    for (const std::vector<int>& taps :
         {std::vector<int>{0, 1, 2}, {1, 2, 0}, {2, 1, 0}, {1, 0, 2}}) {
        SCOPED_TRACE(::testing::PrintToString(taps));
        Open({uneven});
        for (const int tap : taps) {
            Tap(tap);
        }
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(GameController, TwoTapsOnOneButtonLeaveTheSumAsBefore) {
    Open({SixWaveLevel()});
    Tap(2);
    Tap(2);
    EXPECT_FALSE(buttons[2]->IsOn());
    EXPECT_FALSE(buttons[2]->bordersSprite->Enabled());
    EXPECT_THAT(ActiveIds(), IsEmpty());
    EXPECT_THAT(Played(), ElementsAre("Select", "Deselect"));
    Settle();
    EXPECT_THAT(SumOnScreen(), ElementsAre(0, 0, 0, 0, 0, 0));
}

// The value is cut toward zero, so 2.7 gives 2 and -2.9 gives -2. Each offset is applied to the
// original wave and not to the last shifted one: after offset 2, the value -1 gives wave 1 moved
// right by one from its starting place.
TEST_F(GameController, TheOffsetControlShiftsTheLastSwitchedOnWaveByWholeSamples) {
    struct Case {
        float value;
        std::int32_t offset;
        std::vector<float> shifted;
    };
    // Wave 1 is [1, 2, 0, -1, 0, 1]: positive amounts rotate left, negative ones shift zeros in.
    const Case cases[] = {
        {2.7f, 2, {0, -1, 0, 1, 1, 2}},
        {-1, -1, {0, 1, 2, 0, -1, 0}},
        {-2.9f, -2, {0, 0, 1, 2, 0, -1}},
        {0.4f, 0, {1, 2, 0, -1, 0, 1}},
    };
    Open({SixWaveLevel()});
    Tap(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        controller->OnWaveOffsetChanged(c.value);
        EXPECT_EQ(buttons[1]->Offset(), c.offset);
        EXPECT_EQ(Samples(buttons[1]->Wave()), c.shifted);
        Settle();
        EXPECT_EQ(SumOnScreen(), c.shifted);
        EXPECT_EQ(Samples(buttons[1]->drawer->Wave()), Samples(SixWaveLevel().waves[1]))
            << "the tile keeps showing the unshifted wave";
    }
    // NaN and values past the 32-bit range, here 3e9 against a limit of 2147483647, have no offset
    // to become and are refused. The last case above left offset 0, and the check below shows that
    // the refusals did not touch it.
    for (float unfit : {std::nanf(""), 3e9f, -3e9f}) {
        EXPECT_THROW(controller->OnWaveOffsetChanged(unfit), platform::ArgumentOutOfRangeError);
    }
    EXPECT_EQ(buttons[1]->Offset(), 0);
}

TEST_F(GameController, AnOffsetStaysWithAButtonSwitchedOffAndComesBackWithIt) {
    Open({SixWaveLevel()});
    int redraws = 0;
    controller->mainWaveDrawer->onPathUpdated.Add([&redraws] { ++redraws; });
    controller->OnWaveOffsetChanged(3);
    EXPECT_EQ(redraws, 0) << "no wave was ever switched on";
    for (WaveButton* button : buttons) {
        EXPECT_EQ(button->Offset(), 0);
    }

    Tap(1);
    Tap(1);
    // Button 1 is off again but is still the last one that was switched on, so the offset goes to
    // it while the sum stays flat.
    controller->OnWaveOffsetChanged(1);
    EXPECT_EQ(buttons[1]->Offset(), 1);
    Settle();
    EXPECT_THAT(SumOnScreen(), ElementsAre(0, 0, 0, 0, 0, 0));
    // Wave 1 returns rotated left by one: [1, 2, 0, -1, 0, 1] becomes [2, 0, -1, 0, 1, 1].
    Tap(1);
    Settle();
    EXPECT_THAT(SumOnScreen(), ElementsAre(2, 0, -1, 0, 1, 1));
}

TEST_F(GameController, SwitchingOnAnActiveButtonAgainChangesNothing) {
    Open({SixWaveLevel()});
    int redraws = 0;
    controller->mainWaveDrawer->onPathUpdated.Add([&redraws] { ++redraws; });

    buttons[1]->EnableButton();
    buttons[2]->EnableButton();
    EXPECT_EQ(redraws, 2) << "each recomputation starts a morph that draws at once";
    // Button 1 is already on, so neither call recomputes the sum. The second one still locks the
    // wave, which the offset check below depends on.
    buttons[1]->EnableButton();
    buttons[1]->UnlockByClue();
    EXPECT_EQ(redraws, 2);
    EXPECT_THAT(ActiveIds(), ElementsAre(1, 2));

    controller->OnWaveOffsetChanged(1);
    EXPECT_EQ(buttons[1]->Offset(), 0) << "a wave a hint locked stays where the hint put it";
    EXPECT_EQ(buttons[2]->Offset(), 1);

    // The offset change on button 2 made redraw 3, and this call makes redraw 4.
    buttons[4]->DisableButton();
    EXPECT_EQ(redraws, 4) << "switching off recomputes even for a button that was off";
    EXPECT_THAT(ActiveIds(), ElementsAre(1, 2));
}

// Waves 0 and 1 add up to {6, 3}, which the bound 4 cuts to {4, 3}, the answer. With the bound at
// 5 the same waves give {5, 3} and miss it. Waves 2 and 3 give {-6, -1}, cut to {-4, -1}.
TEST_F(GameController, TheSumIsClampedIntoTheBoundsBeforeItIsCompared) {
    struct Case {
        const char* name;
        platform::Vec2 bounds;
        Wave answer;
        std::vector<int> switchedOn;
        std::vector<float> shown;
        bool solved;
    };
    const Case cases[] = {
        {"over the top bound", {-4, 4}, Wave{4, 3}, {0, 1}, {4, 3}, true},
        {"under the bottom bound", {-4, 4}, Wave{-4, -1}, {2, 3}, {-4, -1}, true},
        {"a wider bound", {-4, 5}, Wave{4, 3}, {0, 1}, {5, 3}, false},
        {"short of the target", {-4, 4}, Wave{4, 3}, {0}, {3, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WavesLevel level;
        level.waves = {Wave{3, 1}, Wave{3, 2}, Wave{-3, -1}, Wave{-3, 0}};
        level.answer = c.answer;
        Open({level});
        // The bounds are replaced before the first button is switched on, because switching on is
        // what clamps and compares.
        controller->answerWaveBounds = c.bounds;
        for (int id : c.switchedOn) {
            buttons[id]->EnableButton();
        }
        Settle();
        EXPECT_EQ(SumOnScreen(), c.shown);
        EXPECT_EQ(completions, c.solved ? 1 : 0);
    }
}

TEST_F(GameController, WithEveryLevelFinishedOnlyThePanelShows) {
    // There is one level and progress is already 1, so no level is left to load. The buttons then
    // stay active but hold no wave.
    Open({SixWaveLevel()}, {.wavesProgress = 1});
    Steps(3);
    EXPECT_NE(engine.FindObject("WavesLevelsCompletedPanel"), nullptr);
    EXPECT_FALSE(controller->Enabled());
    for (const WaveButton* button : buttons) {
        EXPECT_FALSE(button->Wave().HasArray());
        EXPECT_TRUE(button->Object().ActiveSelf());
    }
    EXPECT_THAT(loadedLevels, IsEmpty());
    EXPECT_THAT(analytics->designEvents, IsEmpty());
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(GameController, TheDrawingStyleIsDrawnForEachVisit) {
    std::vector<WaveType> styles;
    // The style is drawn at random, so one visit proves nothing. If both styles were equally
    // likely, sixteen independent visits would all agree about once in 32768 runs.
    for (int visit = 0; visit < 16; ++visit) {
        Open({SixWaveLevel()});
        styles.push_back(controller->WaveType());
    }
    EXPECT_THAT(styles, ::testing::Contains(WaveType::Bezier));
    EXPECT_THAT(styles, ::testing::Contains(WaveType::Square));
}

}  // namespace
}  // namespace puzzle_test
