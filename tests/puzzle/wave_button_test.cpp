/*
 * Follows a wave button through switching, offsets and the two kinds of hint, by looking at its
 * flags, sprites, sounds and effect on the sum. WaveButtons tests use the whole puzzle scene,
 * where taps pass through the controller. LoneWaveButton tests build single tiles from a template
 * in a scene without a controller, to show what a tile can do alone and how it finds its
 * references. Redraw counters are attached after the sum has settled, so that frames of an earlier
 * morph don't count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "presentation/screen_button.h"
#include "puzzle_scene.h"
#include "rendering/center_wave_positioner.h"
#include "rendering_scene.h"

namespace puzzle_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The expected mark of a removed wave: white at half opacity. A revealed wave's mark keeps the
// colour it already had.
constexpr platform::Rgba kRemovedColour{1, 1, 1, 0.5f};

class WaveButtons : public PuzzleScene {
  protected:
    bool Tappable(int button) const {
        return buttons[button]->GetComponent<ScreenButton>()->Interactable();
    }
};

TEST_F(WaveButtons, StartOffWithNeitherBorderNorHintMark) {
    Open({SixWaveLevel()});
    for (const WaveButton* button : buttons) {
        EXPECT_FALSE(button->IsOn());
        EXPECT_FALSE(button->ClueUsed());
        EXPECT_FALSE(button->bordersSprite->Enabled());
        EXPECT_FALSE(button->clueSprite->Enabled());
    }
}

TEST_F(WaveButtons, ANewWaveReplacesTheShiftButKeepsTheOffsetNumber) {
    Open({SixWaveLevel()});
    Tap(1);
    // The offset control acts on the wave switched on last, so the tap on button 1 has to come
    // first.
    controller->OnWaveOffsetChanged(2);
    buttons[1]->SetWave(Wave{5, 6, 7});
    // The number 2 survives although the new samples are not rotated: SetWave stores them as given
    // and doesn't apply the old offset to them.
    EXPECT_EQ(buttons[1]->Offset(), 2);
    EXPECT_THAT(Samples(buttons[1]->Wave()), ElementsAre(5, 6, 7));
    EXPECT_THAT(Samples(buttons[1]->drawer->Wave()), ElementsAre(5, 6, 7));

    buttons[1]->SetOffset(1);
    // The shift starts from the new wave: {5, 6, 7} rotated left by one is {6, 7, 5}. The earlier
    // offset of 2 is not added to it.
    EXPECT_THAT(Samples(buttons[1]->Wave()), ElementsAre(6, 7, 5));
}

TEST_F(WaveButtons, ARevealedButtonStaysOnLockedAndDrawnWithoutItsBorder) {
    Open({SixWaveLevel()});
    Tap(1);
    // The morph started by the tap has to finish before the counter is attached, or its remaining
    // frames could be counted as redraws.
    Settle();
    int redraws = 0;
    controller->mainWaveDrawer->onPathUpdated.Add([&redraws] { ++redraws; });

    const platform::Rgba picture = buttons[1]->clueSprite->color;
    buttons[1]->UnlockByClue();
    EXPECT_EQ(redraws, 0) << "the sum already holds the wave";
    EXPECT_TRUE(buttons[1]->IsOn());
    EXPECT_TRUE(buttons[1]->ClueUsed());
    EXPECT_FALSE(buttons[1]->bordersSprite->Enabled());
    EXPECT_TRUE(buttons[1]->clueSprite->Enabled());
    EXPECT_EQ(buttons[1]->clueSprite->color, picture) << "the mark keeps its own colour";
    EXPECT_FALSE(Tappable(1));

    // Read after the reveal and before the refused tap, so the comparison below proves that the
    // flash returns to the colour the locked tile had.
    const platform::Rgba tile = buttons[1]->buttonSprite->color;
    Tap(1);
    EXPECT_TRUE(buttons[1]->IsOn());
    EXPECT_THAT(Played(), ElementsAre("Select", "Refused"))
        << "the locked tile takes no tap, and says so";
    EXPECT_EQ(buttons[1]->buttonSprite->color, buttons[1]->refusedColour) << "a short flash";
    Steps(20);
    EXPECT_EQ(buttons[1]->buttonSprite->color, tile);
    EXPECT_EQ(redraws, 0) << "nothing changed in the sum";
}

TEST_F(WaveButtons, ARemovedButtonLeavesTheSumWithAHalfTransparentMark) {
    Open({SixWaveLevel()});
    Tap(0);
    Tap(2);
    // Removing switches an active wave off as well as locking its button, so the sum falls back to
    // wave 2 alone.
    buttons[0]->DisabledByClue();
    EXPECT_THAT(ActiveIds(), ElementsAre(2));
    EXPECT_FALSE(buttons[0]->IsOn());
    EXPECT_TRUE(buttons[0]->ClueUsed());
    EXPECT_FALSE(buttons[0]->bordersSprite->Enabled());
    EXPECT_TRUE(buttons[0]->clueSprite->Enabled());
    EXPECT_EQ(buttons[0]->clueSprite->color, kRemovedColour);
    EXPECT_FALSE(Tappable(0));
    EXPECT_TRUE(Tappable(2));
    Settle();
    EXPECT_EQ(SumOnScreen(), Samples(SixWaveLevel().waves[2]));
}

// A tile on its own, in a scene without a game controller.
class LoneWaveButton : public RenderingScene {
  protected:
    // A drawer has to read a style before it can draw; without this, SetWave on the tile's drawer
    // would throw.
    LoneWaveButton() { AddStyle(WaveType::Square); }

    // A tile built as a template builds it, so the fields are set before the creation hooks.
    WaveButton& AddTile(const std::function<void(platform::SceneObject&, WaveButton&)>& more) {
        // The builder holds `more` by reference, so it relies on being run while AddTile is still
        // active.
        platform::SceneObject& tile = engine.Instantiate(
            platform::Template("Tile", [this, &more](platform::SceneObject& root) {
                root.AddComponent<ScreenButton>();
                auto& button = root.AddComponent<WaveButton>();
                button.bordersSprite =
                    engine.CreateObject("Border", &root).AddComponent<platform::SpriteRenderer>();
                button.clueSprite =
                    engine.CreateObject("Clue", &root).AddComponent<platform::SpriteRenderer>();
                // Runs last, when the border and clue sprites are already assigned, so a
                // FillUnsetReferences call in it finds these two set.
                more(root, button);
            }));
        return *tile.GetComponent<WaveButton>();
    }

    WaveDrawer& AddDrawing(platform::SceneObject& parent, std::string name) {
        platform::SceneObject& drawing = engine.CreateObject(std::move(name), &parent);
        auto& line = drawing.AddComponent<platform::LineRenderer>();
        // A redraw needs a positioner as well as a line, so both are added to the drawing's own
        // object.
        drawing.AddComponent<CenterWavePositioner>();
        auto& drawer = drawing.AddComponent<WaveDrawer>();
        drawer.lineRenderer = line;
        drawer.generatorsFactory = factory;
        return drawer;
    }
};

TEST_F(LoneWaveButton, WorksWithoutAControllerExceptForATap) {
    WaveButton& button = AddTile([this](platform::SceneObject& root, WaveButton& made) {
        AddDrawing(root, "Drawing");
        made.FillUnsetReferences();
    });
    button.SetWave(Wave{1, 2});
    // A square line has 2n + 4 points for n samples, so two samples give 8.
    EXPECT_EQ(button.drawer->lineRenderer->PositionCount(), 8) << "a square step line";

    button.EnableButton();
    EXPECT_TRUE(button.IsOn());
    EXPECT_TRUE(button.bordersSprite->Enabled());
    button.DisableButton();
    EXPECT_FALSE(button.bordersSprite->Enabled());
    button.UnlockByClue();
    EXPECT_TRUE(button.IsOn());
    EXPECT_TRUE(button.clueSprite->Enabled());
    EXPECT_FALSE(button.GetComponent<ScreenButton>()->Interactable());

    // Switching and hints above work without a controller, but a tap needs one. The exception
    // comes straight back to the caller, so the error log stays empty.
    EXPECT_THROW(button.OnButtonSelected(), platform::NullReferenceError);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(LoneWaveButton, FillingReferencesFindsTheFirstActiveOnesAndKeepsThoseSet) {
    WaveDrawer* first = nullptr;
    WaveDrawer* second = nullptr;
    platform::SpriteRenderer* own = nullptr;
    WaveButton& filled = AddTile([&](platform::SceneObject& root, WaveButton& made) {
        own = &root.AddComponent<platform::SpriteRenderer>();
        // Placed ahead of the others and then deactivated, so a search that ignored the active
        // state would pick this drawing instead of "First".
        AddDrawing(root, "Hidden").Object().SetActive(false);
        first = &AddDrawing(root, "First");
        second = &AddDrawing(root, "Second");
        made.FillUnsetReferences();
    });
    EXPECT_EQ(filled.drawer.Get(), first);
    EXPECT_EQ(filled.waveLine.Get(), first->lineRenderer.Get());
    EXPECT_EQ(filled.buttonSprite.Get(), own);

    WaveButton& kept = AddTile([&](platform::SceneObject& root, WaveButton& made) {
        AddDrawing(root, "First");
        // This drawer belongs to the other tile, so keeping it can't be confused with finding the
        // tile's own "First" drawing.
        made.drawer = *second;
        made.FillUnsetReferences();
    });
    EXPECT_EQ(kept.drawer.Get(), second);
    // The border and clue children do carry sprite renderers, so the empty field shows that the
    // search for the button's sprite doesn't descend into them.
    EXPECT_FALSE(kept.buttonSprite) << "the tile has no sprite of its own";
}

}  // namespace
}  // namespace puzzle_test
