/*
 * Checks the frames a running morph draws and how two components style a line. The drawer's path
 * event appends the shown points to a list, so a morph is judged by its redraws. The engine is
 * stepped once before the first morph, which gets the drawer's own first redraw out of the way;
 * after that, a frame without a redraw means the morph has ended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/color.h"
#include "platform/render2d.h"
#include "rendering/set_line_renderer_colour.h"
#include "rendering/set_line_renderer_width.h"
#include "rendering/wave_lerp.h"
#include "rendering_scene.h"

namespace {

// Records every wave the drawer shows, one entry per redraw.
class WaveLerpTest : public RenderingScene {
  protected:
    // Has to stay above drawer: MakeDrawer hooks up a handler that appends here, and members are
    // built in declaration order.
    std::vector<std::vector<float>> drawn;
    WaveDrawer& drawer = MakeDrawer();
    WaveLerp& lerp = engine.CreateObject("Lerp").AddComponent<WaveLerp>();

    WaveDrawer& MakeDrawer() {
        AddStyle(WaveType::Square);
        WaveDrawer& made = AddDrawer();
        made.wave = Wave(1);
        made.onPathUpdated.Add([this, &made] { drawn.push_back(made.Wave().Points()); });
        return made;
    }

    // Steps frames of the delta until the morph has ended, at most `limit`.
    void StepUntilDone(float delta, int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            const std::size_t before = drawn.size();
            engine.Step(delta);
            // Seeing the end takes one frame more than the morph itself. Reaching the limit is not
            // reported here; the caller's comparison of the list has to show it.
            if (drawn.size() == before) {
                return;
            }
        }
    }
};

TEST_F(WaveLerpTest, QuarterStepsAtSpeedFourDrawFiveFramesEndingOnTheEndWave) {
    engine.Step(1.0f / 16);
    drawn.clear();  // the drawer's own first-frame redraw
    lerp.Lerp(Wave{0, 0}, Wave{4, -8}, 4, drawer);
    ASSERT_EQ(drawn.size(), 1u);  // the first frame is drawn inside the call
    // Progress grows by 1/16 * 4 = 0.25 a frame. These numbers are exact in binary, which lets
    // whole lists be compared for equality.
    StepUntilDone(1.0f / 16, 20);
    EXPECT_EQ(drawn, (std::vector<std::vector<float>>{{0, 0}, {1, -2}, {2, -4}, {3, -6}, {4, -8}}));
}

// Progress passes 1 on its own steps; the last frame clamps to the end wave exactly.
TEST_F(WaveLerpTest, AnUnevenStepOvershootsOnceAndDrawsTheEndWaveExactly) {
    engine.Step(0.02f);
    drawn.clear();
    lerp.Lerp(Wave{0}, Wave{25}, 4, drawer);
    StepUntilDone(0.02f, 40);
    ASSERT_EQ(drawn.size(), 14u);  // progress 0, 0.08, …, 0.96, then about 1.04
    EXPECT_FLOAT_EQ(drawn[1][0], 2);
    EXPECT_FLOAT_EQ(drawn[12][0], 24);
    EXPECT_EQ(drawn.back(), std::vector<float>{25});
}

TEST_F(WaveLerpTest, InterpolatesWavesOfUnequalLengthAsZeroPadded) {
    engine.Step(0.125f);
    drawn.clear();
    lerp.Lerp(Wave{0, 0, 0}, Wave{2, -2}, 4, drawer);
    // Progress is 0.125 * 4 = 0.5. The third point, missing from the end wave, counts as 0, and
    // the longer length is kept.
    engine.Step(0.125f);
    EXPECT_EQ(drawn.back(), (std::vector<float>{1, -1, 0}));
}

// The first morph stops where it is and the second starts from the wave it is given.
TEST_F(WaveLerpTest, ASecondMorphReplacesTheRunningOne) {
    engine.Step(1.0f / 16);
    lerp.Lerp(Wave{0}, Wave{8}, 4, drawer);
    engine.Step(1.0f / 16);
    drawn.clear();
    // The first morph has reached 8 * 0.25 = 2. Had it kept running, its 4, 6 and 8 would turn up
    // among the second one's values.
    lerp.Lerp(drawer.Wave(), Wave{-2}, 4, drawer);
    StepUntilDone(1.0f / 16, 20);
    EXPECT_EQ(drawn, (std::vector<std::vector<float>>{{2}, {1}, {0}, {-1}, {-2}}));
}

TEST_F(WaveLerpTest, SpeedZeroRedrawsTheStartWaveUntilReplaced) {
    engine.Step(1.0f / 60);
    drawn.clear();
    lerp.Lerp(Wave{3}, Wave{9}, 0, drawer);
    for (int frame = 0; frame < 5; ++frame) {
        engine.Step(1.0f / 60);
    }
    // One frame comes from the call and five from the steps, with progress stuck at 0.
    EXPECT_EQ(drawn, std::vector<std::vector<float>>(6, {3}));
    drawn.clear();
    lerp.Lerp(Wave{3}, Wave{9}, 60, drawer);
    StepUntilDone(1.0f / 60, 5);
    EXPECT_EQ(drawn, (std::vector<std::vector<float>>{{3}, {9}}));
}

class LineStylingTest : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 3, .echoLog = false}};
    platform::SceneObject& object = engine.CreateObject("Line");
    platform::LineRenderer& line = object.AddComponent<platform::LineRenderer>();
};

TEST_F(LineStylingTest, SetColourLeavesTheAuthoredColourForApplyColour) {
    auto& styling = object.AddComponent<SetLineRendererColour>();
    EXPECT_EQ(styling.lineRenderer.Get(), &line);  // an unset line is the one beside it
    const platform::Rgba authored{0.2f, 0.4f, 0.6f, 1};
    const platform::Rgba flash{1, 0, 0, 0.5f};
    styling.colour = authored;

    styling.SetColour(flash);
    EXPECT_EQ(line.startColor, flash);
    EXPECT_EQ(line.endColor, flash);
    EXPECT_EQ(styling.colour, authored);

    styling.ApplyColour();
    EXPECT_EQ(line.startColor, authored);
    EXPECT_EQ(line.endColor, authored);
}

TEST_F(LineStylingTest, SetWidthStylesTheChosenLine) {
    auto& other = engine.CreateObject("Other").AddComponent<platform::LineRenderer>();
    auto& styling = object.AddComponent<SetLineRendererWidth>();
    // An assigned line wins over the one beside the component, whose width stays at 0.1.
    styling.lineRenderer = other;
    styling.SetWidth(0.3f);
    EXPECT_EQ(other.startWidth, 0.3f);
    EXPECT_EQ(other.endWidth, 0.3f);
    EXPECT_EQ(line.startWidth, 0.1f);
}

}  // namespace
