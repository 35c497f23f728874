// Hours of play are many visits of the puzzle scene: each one must leave nothing behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "pointer_taps.h"
#include "puzzle_scene.h"
#include "shell/scene_names.h"

namespace puzzle_test {
namespace {

using ::testing::IsEmpty;

::testing::AssertionResult SameCounts(const platform::LiveCounts& live,
                                      const platform::LiveCounts& baseline) {
    if (live == baseline) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "objects " << live.objects << " (were " << baseline.objects << "), components "
           << live.components << " (were " << baseline.components << "), tasks " << live.tasks
           << " (were " << baseline.tasks << ")";
}

class SceneReload : public PuzzleScene {
  protected:
    // Plays the level to the end and takes the completion panel's way to the next visit, the
    // road that starts the most tasks, panels and sounds, then waits until the overlay is gone.
    void SolveAndGoOn() {
        Tap(1);
        Tap(3);
        Steps(140);
        platform::SceneObject* panel = LevelCompletedPanel();
        ASSERT_NE(panel, nullptr);
        // Every visit plays the same second level, so every visit builds the same scene.
        Player().wavesProgress = 1;
        ClickUi(engine, *panel->FindChild("NextLevelButton"));
        Steps(180);
    }
};

TEST_F(SceneReload, EveryVisitLeavesTheObjectComponentAndTaskCountsWhereTheyWere) {
    Open({SixWaveLevel(), SixWaveLevel()}, {.wavesProgress = 1});
    Steps(180);
    const platform::LiveCounts baseline = engine.Live();
    ASSERT_GT(baseline.objects, 0u);
    ASSERT_GT(baseline.components, 0u);

    for (int visit = 1; visit <= 25; ++visit) {
        const WavesGameController* before = controller;
        SolveAndGoOn();
        ASSERT_NE(controller, before) << "visit " << visit << " loaded the scene anew";
        ASSERT_TRUE(SameCounts(engine.Live(), baseline)) << "visit " << visit;
    }
    EXPECT_EQ(completions, 25);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(SceneReload, ALoadInTheMiddleOfALevelFreesItsRunningTasksAndPanels) {
    Open({SixWaveLevel(), SixWaveLevel()}, {.wavesProgress = 1});
    Steps(180);
    const platform::LiveCounts baseline = engine.Live();

    for (int visit = 1; visit <= 10; ++visit) {
        // Mid-morph and mid-completion: the sum is moving and the completion task waits.
        Tap(1);
        Tap(3);
        Steps(visit * 10);
        Player().wavesProgress = 1;
        engine.LoadScene(Scenes::WAVES_SCENE);
        Steps(180);
        ASSERT_TRUE(SameCounts(engine.Live(), baseline)) << "visit " << visit;
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace puzzle_test
