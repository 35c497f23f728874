/*
 * Drives the puzzle scene by simulated taps to a solved level and watches the panel that follows:
 * its entrance, its way to the next level, its title and its share button. Apart from the entrance
 * test and the near-edge tap, the tests reach the panel through SolveAndWaitForThePanel. Time is
 * moved on by stepping the engine, so a frame count stands for an exact time, 60 frames to the
 * second. Level changes are read from loadedLevels, which the base fixture fills from whichever
 * controller is current, so one list spans a reload of the scene.
 */
#include "puzzle/level_completed_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/headless/headless_clipboard.h"
#include "platform/clipboard.h"
#include "platform/clipboard_backend.h"
#include "pointer_taps.h"
#include "puzzle/level_choice.h"
#include "puzzle_scene.h"
#include "shell/get_translated_text.h"
#include "shell/loading_canvas.h"

namespace puzzle_test {
namespace {

using platform::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CompletedPanel : public PuzzleScene {
  protected:
    // Builds the panel straight from its template, with no level solved, so a test can follow it
    // from its very first frame.
    SceneObject& Spawn() { return engine.Instantiate(engine.LoadTemplate("LevelCompletedPanel")); }

    static float Alpha(const SceneObject& panel) {
        return panel.GetComponent<platform::CanvasGroup>()->alpha;
    }
    // One number can stand for the scale because x and y are checked to be equal; a child
    // stretched in one direction fails here.
    static float Scale(const SceneObject& panel, const char* child) {
        const platform::Vec3 scale = panel.FindChild(child)->LocalScale();
        EXPECT_EQ(scale.y, scale.x) << child;
        return scale.x;
    }

    // Solves the level at once, then waits the 1.75 s until the panel is there and a little over
    // half a second for it to come in.
    SceneObject& SolveAndWaitForThePanel() {
        Tap(1);
        Tap(3);
        // 105 frames are the 1.75 s wait; the 35 after them, about 0.58 s, outlast the
        // quarter-second delay and the quarter second the button takes to grow.
        Steps(105 + 35);
        SceneObject* panel = LevelCompletedPanel();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    // Presses and releases the pointer over a UI object, a frame each.
    void Click(const SceneObject& object) { ClickUi(engine, object); }

    // True for an overlay with no tiles at all, so a caller must first check that spawnedElements
    // is not empty.
    static bool AllTilesShown(const LoadingCanvas& overlay) {
        for (const auto& tile : overlay.spawnedElements) {
            if (!tile->Object().ActiveSelf()) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(CompletedPanel, FadesInAtOnceAndPopsTheLogoAndButtonUpAQuarterSecondLater) {
    Open({SixWaveLevel()});
    SceneObject& panel = Spawn();
    EXPECT_EQ(Alpha(panel), 0);
    EXPECT_EQ(Scale(panel, "Logo"), 0);
    EXPECT_EQ(Scale(panel, "NextLevelButton"), 0);

    // Frames of 0.05 s: the fade gains 0.15 a frame, the pop-ups 0.2.
    const float frame = 0.05f;
    engine.Step(frame);
    // The first frame only starts the fade. The four after it add 4 x 0.15 = 0.6.
    EXPECT_EQ(Alpha(panel), 0);
    for (int i = 0; i < 4; ++i) {
        engine.Step(frame);
    }
    EXPECT_FLOAT_EQ(Alpha(panel), 0.6f);
    EXPECT_EQ(Scale(panel, "Logo"), 0);
    engine.Step(frame);  // 0.25 s after the fade began the pop-ups start from nothing
    EXPECT_EQ(Scale(panel, "Logo"), 0);
    EXPECT_EQ(Scale(panel, "NextLevelButton"), 0);
    engine.Step(frame);
    EXPECT_EQ(Alpha(panel), 1);
    EXPECT_FLOAT_EQ(Scale(panel, "Logo"), 0.2f);
    EXPECT_FLOAT_EQ(Scale(panel, "NextLevelButton"), 0.2f);
    // Four more gains of 0.2 on top of the first make exactly 1.
    for (int i = 0; i < 4; ++i) {
        engine.Step(frame);
    }
    EXPECT_EQ(Scale(panel, "Logo"), 1);
    EXPECT_EQ(Scale(panel, "NextLevelButton"), 1);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(CompletedPanel, NextLevelButtonLoadsTheNextLevelBehindTheOverlay) {
    Open({SixWaveLevel(), SixWaveLevel(), SixWaveLevel()});
    SceneObject& panel = SolveAndWaitForThePanel();
    const LoadingCanvas& overlay = *Game::LoadingCanvas();
    ASSERT_FALSE(overlay.spawnedElements.empty());
    bool coveredAtLoad = false;
    // A Ref turns false once its object is destroyed, which is how the loop below notices that the
    // old scene has gone.
    const platform::Ref<WavesGameController> solved = controller;

    Click(*panel.FindChild("NextLevelButton"));
    EXPECT_TRUE(overlay.canvas->Enabled());
    for (int frame = 0; frame < 120 && solved; ++frame) {
        // Sampled before the step, because the step that destroys the old controller also brings
        // in the new scene; what counts is what covered the screen just before.
        const bool covered = overlay.canvas->Enabled() && AllTilesShown(overlay);
        engine.Step(kFrameTime);
        if (!solved) {
            coveredAtLoad = covered;
        }
    }
    ASSERT_FALSE(solved) << "the puzzle scene was reloaded";
    EXPECT_TRUE(coveredAtLoad) << "the old level went behind a full overlay";
    // A further second lets the overlay clear again, and the fixture has by then attached itself
    // to the new controller and recorded level 1.
    Steps(60);
    EXPECT_FALSE(overlay.canvas->Enabled());
    EXPECT_EQ(engine.ActiveSceneName(), Scenes::WAVES_SCENE);
    EXPECT_THAT(loadedLevels, ElementsAre(0, 1));
    EXPECT_EQ(LevelCompletedPanel(), nullptr);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(CompletedPanel, TheButtonTakesATapNearItsEdgeWhileItGrowsIn) {
    Open({SixWaveLevel(), SixWaveLevel()});
    Tap(1);
    Tap(3);
    // The panel comes 1.75 s after the solve; the button starts growing a quarter second later
    // and is at a fifth of its size one frame of 0.05 s after that.
    Steps(105);
    ASSERT_NE(LevelCompletedPanel(), nullptr);
    SceneObject& button = *LevelCompletedPanel()->FindChild("NextLevelButton");
    for (int i = 0; i < 6; ++i) {
        engine.Step(0.05f);
    }
    // Guards the premise: if the button had already grown past half its size, a tap near its
    // resting edge would prove nothing.
    ASSERT_LT(button.LocalScale().x, 0.5f);
    // The button is put at full size just long enough to measure its resting rectangle, then back
    // to a fifth. No frame runs in between, so the game never sees the change.
    button.SetLocalScale({1, 1, 1});
    const platform::ScreenRect resting = platform::UI::ScreenRectOf(button).value();
    button.SetLocalScale({0.2f, 0.2f, 1});
    // Near the right end, where the grown button will be, not yet where it is drawn.
    const platform::Vec2 edge{resting.max.x - 10, resting.Centre().y};
    TapScreen(engine, edge, 0.01f);
    // Two seconds cover the transition; level 1 in the list shows that the tap was taken.
    Steps(120);
    EXPECT_THAT(loadedLevels, ElementsAre(0, 1));
}

TEST_F(CompletedPanel, ASecondTapDuringTheTransitionLoadsOnce) {
    Open({SixWaveLevel(), SixWaveLevel(), SixWaveLevel()});
    SceneObject& button = *SolveAndWaitForThePanel().FindChild("NextLevelButton");
    Click(button);
    // The first click took only two frames, so the old scene and this button are still there for
    // the second. A second load would add a third entry to loadedLevels.
    Click(button);
    Steps(120);
    EXPECT_THAT(loadedLevels, ElementsAre(0, 1));
    EXPECT_FALSE(Game::LoadingCanvas()->canvas->Enabled());
}

TEST_F(CompletedPanel, AfterTheLastLevelTheButtonLeadsToTheAllLevelsCompletedPanel) {
    // With a single level in the list, solving it raises the progress to 1, just past the end, so
    // there is no next level to load.
    Open({SixWaveLevel()});
    Click(*SolveAndWaitForThePanel().FindChild("NextLevelButton"));
    Steps(120);
    EXPECT_THAT(loadedLevels, ElementsAre(0)) << "no level is put on screen";
    EXPECT_NE(engine.FindObject("WavesLevelsCompletedPanel"), nullptr);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(CompletedPanel, TheLastLevelsTitleSaysItIsTheLast) {
    const struct {
        std::int32_t progress;
        const char* title;
    } cases[] = {{0, "level_completed_title"},
                 {1, "level_completed_title"},
                 {2, "last_level_completed_title"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        Open({SixWaveLevel(), SixWaveLevel(), SixWaveLevel()}, {.wavesProgress = c.progress});
        SceneObject& panel = SolveAndWaitForThePanel();
        EXPECT_EQ(panel.FindChild("Title")->GetComponent<GetTranslatedText>()->sectionName,
                  c.title);
        // The panel is looked up by name, so this one is removed before the next case solves its
        // own level.
        engine.DestroyNow(panel);
    }
}

TEST_F(CompletedPanel, ShareHandsOnTheCodeTimeAndHintsButNeverTheAnswer) {
    for (const bool shareSheet : {false, true}) {
        SCOPED_TRACE(shareSheet);
        auto clipboard = std::make_shared<platform::HeadlessClipboard>(shareSheet);
        platform::Clipboard::SetBackend(clipboard);
        // The choice is made before the scene opens and serves one opening: the last Open below
        // makes none and gets a level of the list. The chosen level is again the six-wave one, so
        // the same two taps solve it.
        LevelChoice::PlayNext({.level = SixWaveLevel(), .code = "1CODE", .day = std::nullopt});
        Open({SixWaveLevel()});
        SceneObject& panel = SolveAndWaitForThePanel();
        Click(*panel.FindChild("ShareButton"));
        const std::string shared =
            shareSheet ? clipboard->Shared().at(0) : platform::Clipboard::Text();
        // The time is 0:00 although the wait for the panel alone took 140 frames, over two
        // seconds: the clock stops at the solve, which came within a few frames of opening.
        EXPECT_EQ(shared, "Zarvello: Code level 1CODE\nTime: 0:00\nHints used: 0");
        EXPECT_EQ(panel.FindChild("SharedNote")->ActiveSelf(), !shareSheet)
            << "the note says the text went to the clipboard";
        // The text goes one way only: with a share sheet the clipboard stays empty, without one it
        // holds the text.
        EXPECT_EQ(clipboard->Text().empty(), shareSheet);
        engine.DestroyNow(panel);
    }
    // A level of the catalogue has nothing to share.
    Open({SixWaveLevel()});
    EXPECT_EQ(SolveAndWaitForThePanel().FindChild("ShareButton"), nullptr);
}

}  // namespace
}  // namespace puzzle_test
