// The puzzle on a screen wider than tall: the plot stands beside the wave buttons, nothing of
// the play lies over anything else or off the screen, and turning the screen mid-level moves the
// pieces without touching the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "core/waves_level_parser.h"
#include "engine_fixture.h"
#include "platform/ads.h"
#include "platform/physics2d.h"
#include "platform/render2d.h"
#include "platform/ui.h"
#include "pointer_taps.h"
#include "puzzle/wave_button.h"
#include "puzzle/waves_game_controller.h"
#include "screen_rects.h"
#include "shell/asset_names.h"
#include "shell/scene_names.h"
#include "shell/template_names.h"

namespace landscape_layout_test {

using platform::SceneObject;
using platform::ScreenRect;
using platform::Vec2;

// Two levels of six waves, so both rows of tiles show; one wave alone solves each.
constexpr const char* kSixWaves = R"({"levels": [
  {"waves": [{"_values": [1, 0]}, {"_values": [0, 1]}, {"_values": [1, 1]},
             {"_values": [2, 0]}, {"_values": [0, 2]}, {"_values": [2, 2]}],
   "answer": {"_values": [1, 1]}, "answerWavesAmount": 1, "answerIDs": [2]},
  {"waves": [{"_values": [1, 0]}, {"_values": [0, 1]}, {"_values": [1, 1]},
             {"_values": [2, 0]}, {"_values": [0, 2]}, {"_values": [2, 2]}],
   "answer": {"_values": [2, 2]}, "answerWavesAmount": 1, "answerIDs": [5]}
]})";

// The smallest rectangle holding both, with any gap between them: (0,0)-(2,2) and (4,1)-(5,3) give
// (0,0)-(5,3).
ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

// A sprite's rectangle on the screen.
ScreenRect SpriteRect(const platform::SpriteRenderer& sprite) {
    const platform::Camera& camera = *platform::Camera::Main();
    const platform::Vec3 centre = sprite.Object().WorldPosition();
    const platform::Vec3 scale = sprite.Object().WorldScale();
    // Half the drawn size in world units: a sprite 2 wide at scale 1.5 reaches 1.5 to each side of
    // its centre. Rotation isn't taken into account, so this fits only upright sprites.
    const Vec2 half{sprite.size.x * scale.x * 0.5f, sprite.size.y * scale.y * 0.5f};
    return {camera.WorldToScreenPoint({centre.x - half.x, centre.y - half.y, 0}),
            camera.WorldToScreenPoint({centre.x + half.x, centre.y + half.y, 0})};
}

// The name is kept for the failure messages, so a failed overlap check says which two pieces met.
struct Piece {
    std::string name;
    ScreenRect rect;
};

// The controls of the puzzle's canvas, and its texts that stand alone (a button's label lies on
// its button by design).
void CollectUi(const SceneObject& object, bool inControl, std::vector<Piece>& out) {
    // An object hidden by itself or by a parent ends the walk here, and its children are skipped
    // with it.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // Any one of the three components makes the object a control, and its whole rectangle then
    // counts as a single piece.
    const bool control = object.GetComponent<platform::Button>() ||
                         object.GetComponent<platform::Toggle>() ||
                         object.GetComponent<platform::Slider>();
    if (control || (!inControl && object.GetComponent<platform::Text>())) {
        out.push_back({object.Name(), platform::UI::ScreenRectOf(object).value()});
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        // The flag passes down through all levels below a control, so a label nested deeper in a
        // button is still left out. A control inside another control is still recorded, since only
        // texts look at the flag.
        CollectUi(object.Child(i), inControl || control, out);
    }
}

// Opens the real puzzle scene with the six-wave levels at a chosen screen size, and measures tiles
// and plot through the camera as screen rectangles. Open has to come first in a test, because the
// other helpers look up objects of the open scene.
class LandscapeLayout : public EngineFixture {
  protected:
    // The first level shows the tutorial's line; the second has no tutorial to block taps.
    void Open(int width, int height, int progress) {
        // The size is set before the scene opens, so the first layout is already made for this
        // shape and not reached by a turn.
        platform::Screen::SetSize(width, height);
        // The saved progress picks the level: 0 opens the first, 1 the second. Consent is stored
        // as given, so the privacy prompt doesn't come up over the puzzle.
        WriteBytes(data.Path() / "uprf.dat",
                   R"({"wavesProgress":)" + std::to_string(progress) +
                       R"(,"hintPoints":5,"completedGames":0,"audioEnabled":true,)"
                       R"("RODOAccepted":true})");
        content::Register(engine);
        auto levels = std::make_shared<ScriptableWavesLevels>();
        levels->levels = WavesLevelParser::Parse(kSixWaves, "six waves").levels;
        // Registered after the game's content under the same name, so the scene loads these two
        // levels in place of the game's own.
        engine.RegisterAsset(Assets::kWavesLevels, [levels] { return levels; });
        engine.OpenScene(Scenes::WAVES_SCENE);
        Steps(60);
    }

    SceneObject& Find(const std::string& name) {
        SceneObject* object = engine.FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }

    // The grid's lines, which the target and the sum are drawn over.
    ScreenRect Plot() {
        const auto lines = Find("Plot").GetComponentsInChildren<platform::SpriteRenderer>();
        EXPECT_FALSE(lines.empty());
        // Starts from a real line's rectangle; starting from an empty one at (0,0) would stretch
        // the plot to the corner of the screen.
        ScreenRect plot = SpriteRect(*lines.front());
        for (const platform::SpriteRenderer* line : lines) {
            plot = Union(plot, SpriteRect(*line));
        }
        return plot;
    }

    // The tile is measured by its Border child, so it is the drawn frame that must keep clear of
    // other pieces.
    ScreenRect Tile(int index) {
        return SpriteRect(*Find("WaveButton_" + std::to_string(index))
                               .FindChild("Border")
                               ->GetComponent<platform::SpriteRenderer>());
    }

    // The screen point is worked out from the tile's present place at each call, so the same call
    // finds the tile before and after a turn. The steps afterwards give the tap time to take
    // effect.
    void TapWave(int index) {
        const SceneObject& button = Find("WaveButton_" + std::to_string(index));
        TapScreen(engine, platform::Camera::Main()->WorldToScreenPoint(button.WorldPosition()));
        Steps(20);
    }

    bool IsOn(int index) {
        return Find("WaveButton_" + std::to_string(index)).GetComponent<WaveButton>()->IsOn();
    }
};

struct Shape {
    int width;
    int height;
};

// Joins the scene helpers with a screen shape as parameter, so each test of this suite runs once
// for every shape listed below.
class LandscapeShapes : public LandscapeLayout, public ::testing::WithParamInterface<Shape> {};

TEST_P(LandscapeShapes, ThePlotStandsBesideTheWavesAndNothingOverlapsOrLeavesTheScreen) {
    // Progress 0 is chosen for its tutorial line: that text then takes part in the overlap checks
    // as one more piece.
    Open(GetParam().width, GetParam().height, 0);
    ASSERT_TRUE(Find("TutorialLabel").ActiveSelf());
    ASSERT_TRUE(platform::UI::Landscape());
    const ScreenRect plot = Plot();
    std::vector<Piece> pieces{{"Plot", plot}};
    // Side by side: every tile right of the plot, at a height the plot spans.
    for (int i = 0; i < 6; ++i) {
        const ScreenRect tile = Tile(i);
        EXPECT_GT(tile.min.x, plot.max.x)
            << "tile " << i << " " << Describe(tile) << " right of the plot " << Describe(plot);
        // Only the tile's centre has to lie within the plot's height, so a tile may reach a little
        // above or below the plot.
        EXPECT_TRUE(tile.Centre().y > plot.min.y && tile.Centre().y < plot.max.y)
            << "tile " << i << " " << Describe(tile) << " beside the plot " << Describe(plot);
        pieces.push_back({"WaveButton_" + std::to_string(i), tile});
    }
    // The canvas pieces join the plot and the six tiles in one list, so buttons and texts are
    // checked against the sprites as well as against each other.
    CollectUi(Find("Canvas"), false, pieces);
    const Vec2 screen{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const ScreenRect& a = pieces[i].rect;
        // Touching an edge is allowed: a piece whose right side is exactly at the screen's width
        // still fits.
        EXPECT_TRUE(a.min.x >= 0 && a.min.y >= 0 && a.max.x <= screen.x && a.max.y <= screen.y)
            << pieces[i].name << " " << Describe(a) << " leaves the screen";
        // Starting after i compares each pair once and no piece with itself; the plot and six
        // tiles alone make 21 pairs.
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            EXPECT_FALSE(Overlap(a, pieces[j].rect))
                << pieces[i].name << " " << Describe(a) << " and " << pieces[j].name << " "
                << Describe(pieces[j].rect);
        }
    }
}

TEST_P(LandscapeShapes, EveryPanelFitsTheScreenCentredWithNothingOverlapping) {
    // The second level is opened so that no tutorial is running while the panels are shown.
    Open(GetParam().width, GetParam().height, 1);
    const Vec2 screen{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    for (const char* name :
         {Templates::kOptionsPanel, Templates::kLevelListPanel, Templates::kStatisticsPanel,
          Templates::kLevelCompletedPanel, Templates::kWavesLevelsCompletedPanel,
          Templates::kRodoInfo, Templates::kRodoPrivacyMenu,
          Templates::kRodoCancelConsentSucessfully}) {
        SceneObject& panel = engine.Instantiate(engine.LoadTemplate(name));
        // The panels are measured at rest, so their entrance must be over first.
        Steps(60);
        std::vector<Piece> pieces;
        // Only the panel's own pieces are gathered. The puzzle's controls below it are meant to be
        // covered and would count as overlaps.
        CollectUi(panel, false, pieces);
        // Has to stop the test when nothing was found, since the first piece is read right after.
        ASSERT_FALSE(pieces.empty()) << name;
        ScreenRect all = pieces.front().rect;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const ScreenRect& a = pieces[i].rect;
            all = Union(all, a);
            EXPECT_TRUE(a.min.x >= 0 && a.min.y >= 0 && a.max.x <= screen.x && a.max.y <= screen.y)
                << name << "/" << pieces[i].name << " " << Describe(a) << " leaves the screen";
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                EXPECT_FALSE(Overlap(a, pieces[j].rect))
                    << name << ": " << pieces[i].name << " " << Describe(a) << " and "
                    << pieces[j].name << " " << Describe(pieces[j].rect);
            }
        }
        // Centred across, and up and down in the layout above the banner's strip.
        const ScreenRect layout = platform::UI::ScreenRectOf(panel).value();
        // Screen pixels to one layout unit, which turns the strip's height, given in layout units,
        // into pixels.
        const float unit = layout.Size().y / platform::UI::LayoutSize().y;
        // The middle of what is left above the strip. With a layout 1000 units high and a strip of
        // 100, the free part runs from 100 to 1000 and its middle is at 550, not 500.
        const float middle =
            layout.min.y + (platform::kBannerStripHeight + platform::UI::LayoutSize().y) / 2 * unit;
        // The tolerance grows with the screen: on 1024 by 768 it is about 51 pixels across and 77
        // up and down.
        EXPECT_NEAR(all.Centre().x, screen.x / 2, screen.x * 0.05f) << name << " " << Describe(all);
        EXPECT_NEAR(all.Centre().y, middle, screen.y * 0.1f) << name << " " << Describe(all);
        // Removed at once, so the next panel is measured without this one still on the screen.
        engine.DestroyNow(panel);
    }
}

// From 4:3 up to 20:9. Each shape must count as landscape, because the first test asserts that
// before it measures.
INSTANTIATE_TEST_SUITE_P(Screens, LandscapeShapes,
                         ::testing::Values(Shape{1024, 768}, Shape{844, 390}, Shape{1920, 1080},
                                           Shape{2400, 1080}));

TEST_F(LandscapeLayout, TurningTheScreenMidLevelMovesThePiecesAndKeepsTheLevel) {
    Open(1080, 1920, 1);
    // The tile's rectangle and the slider's position are copies, so they keep the upright values
    // while the pieces move.
    const ScreenRect uprightTile = Tile(1);
    const Vec2 uprightSlider =
        Find("OffsetSlider").GetComponent<platform::UiRect>()->anchoredPosition;
    TapWave(1);
    ASSERT_TRUE(IsOn(1));
    // The controller and the mark are fetched once and used after the turn too, so this also
    // relies on the turn leaving the scene's objects in place and not loading it anew.
    auto& controller = *engine.FindFirst<WavesGameController>();
    const SceneObject& mark = Find("ShiftMark");

    // Turned: the tile has moved beside the plot, still on, its mark under it, and taps find it.
    platform::Screen::SetSize(1024, 768);
    // Gives the layout time to take up the new size before anything is measured.
    Steps(2);
    EXPECT_GT(Tile(1).min.x, Plot().max.x);
    EXPECT_TRUE(IsOn(1));
    EXPECT_EQ(controller.LevelIndex(), 1);
    EXPECT_NEAR(mark.WorldPosition().x, Find("WaveButton_1").WorldPosition().x, 1e-4f);
    TapWave(1);
    EXPECT_FALSE(IsOn(1)) << "a tap on the tile's new place lands on it";
    // Wave 1 had to be switched off first. The answer is wave 5 alone, [2, 2]; with wave 1, [0,
    // 1], still on the sum would be [2, 3].
    TapWave(5);
    Steps(60);
    EXPECT_TRUE(controller.LevelCompleted()) << "the level plays on after the turn";

    // Turned back: every piece is where it started.
    platform::Screen::SetSize(1080, 1920);
    Steps(2);
    // Compared exactly, without a tolerance: a layout that shifted pieces by differences could
    // drift a little with each turn, and this would catch it.
    EXPECT_EQ(Tile(1).min, uprightTile.min);
    EXPECT_EQ(Tile(1).max, uprightTile.max);
    EXPECT_EQ(Find("OffsetSlider").GetComponent<platform::UiRect>()->anchoredPosition,
              uprightSlider);
}

}  // namespace landscape_layout_test
