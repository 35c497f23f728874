/*
 * Runs the loading overlay in a real engine, stepping it 0.01 s at a time, and checks what is
 * visible after each step. The Transition tests instantiate an overlay with ready-made tiles, call
 * LoadScene and follow the tiles, the active scene and the canvas until the overlay is hidden
 * again. The TileGrid tests leave time out and check how SpawnCanvasElements lays out, appends and
 * refuses tiles. Tiles are tracked through spawnedElements, the list that both the transition and
 * the grid commands work on.
 */
#include "shell/loading_canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine.h"

using platform::SceneObject;
using platform::Template;
using platform::UiRect;
using ::testing::ElementsAreArray;

namespace {

constexpr float kFrame = 0.01f;

Template TileTemplate() {
    return Template("Tile", [](SceneObject& root) { root.AddComponent<UiRect>(); });
}

// An overlay as the app-wide template builds it: a canvas and its tiles under one object.
Template OverlayTemplate(int tiles, int perFrame) {
    // The counts are captured by value because the template runs this later, when it is
    // instantiated and the arguments are gone.
    return Template("Overlay", [tiles, perFrame](SceneObject& root) {
        auto& canvas = root.AddComponent<platform::Canvas>();
        auto& overlay = root.AddComponent<LoadingCanvas>();
        overlay.canvas = canvas;
        overlay.onStepElements = perFrame;
        for (int i = 0; i < tiles; ++i) {
            SceneObject& tile = root.GetEngine().CreateObject("Tile" + std::to_string(i), &root);
            // Tiles start switched off, so any tile that Shown() reports was turned on by the
            // transition itself.
            tile.SetActive(false);
            overlay.spawnedElements.emplace_back(&tile.AddComponent<UiRect>());
        }
    });
}

class Transition : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 3, .echoLog = false}};

    void SetUp() override {
        engine.RegisterScene("First", [](platform::Engine&) {});
        engine.RegisterScene("Next", [](platform::Engine& e) { e.CreateObject("NextObject"); });
        engine.OpenScene("First");
    }

    LoadingCanvas& Overlay(int tiles, int perFrame) {
        // The engine owns the instantiated object; the reference is good only while that object
        // lives.
        return *engine.Instantiate(OverlayTemplate(tiles, perFrame)).GetComponent<LoadingCanvas>();
    }

    // Names the tiles that are on, in the order of spawnedElements and not in the order they were
    // switched on.
    static std::vector<std::string> Shown(const LoadingCanvas& overlay) {
        std::vector<std::string> shown;
        for (const auto& tile : overlay.spawnedElements) {
            if (tile->Object().ActiveSelf()) {
                shown.push_back(tile->Object().Name());
            }
        }
        return shown;
    }
};

TEST_F(Transition, StartsHiddenAndSurvivesSceneLoads) {
    LoadingCanvas& overlay = Overlay(3, 1);
    // The template does not disable the canvas, so the overlay has to hide it by itself when it is
    // created.
    EXPECT_FALSE(overlay.canvas->Enabled());
    engine.LoadScene("Next");
    engine.Step(kFrame);
    EXPECT_FALSE(overlay.IsDestroyed());
}

TEST_F(Transition, CoversLoadsAndClearsFrameByFrame) {
    LoadingCanvas& overlay = Overlay(3, 1);
    overlay.LoadScene("Next");
    const std::vector<std::string> order = [&] {
        std::vector<std::string> names;
        for (const auto& tile : overlay.spawnedElements) {
            names.push_back(tile->Object().Name());
        }
        return names;
    }();

    // One tile a frame on, 0.05 s, the load, 0.05 s, one tile a frame off, 0.1 s.
    std::vector<std::size_t> shownPerFrame;
    std::vector<std::string> sceneAfterFrame;
    std::vector<bool> canvasAfterFrame;
    // Taken before the first step: LoadScene turns the first tile on at once, so entry 0 is
    // already 1. Entry n here is the state after frame n.
    shownPerFrame.push_back(Shown(overlay).size());
    for (int frame = 1; frame <= 27; ++frame) {
        engine.Step(kFrame);
        shownPerFrame.push_back(Shown(overlay).size());
        sceneAfterFrame.push_back(engine.ActiveSceneName());
        canvasAfterFrame.push_back(overlay.canvas->Enabled());
    }

    // Tiles come on up to frame 2, stay through the load on frame 8, and go off on frames 13, 14
    // and 15.
    const std::size_t expectedShown[] = {1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2,
                                         1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_THAT(shownPerFrame, ElementsAreArray(expectedShown));
    // The scene and canvas lists have no entry from before the first step, so index 6 is frame 7
    // and index 7 is frame 8.
    EXPECT_EQ(sceneAfterFrame[6], "First");
    EXPECT_EQ(sceneAfterFrame[7], "Next") << "the load happens on frame 8";
    EXPECT_TRUE(canvasAfterFrame[24]);
    EXPECT_FALSE(canvasAfterFrame[25]) << "hidden 0.1 s after the last tile, on frame 26";
    EXPECT_EQ(overlay.spawnedElements.size(), order.size());
}

TEST_F(Transition, TilesGoOffInTheOrderTheyCameOn) {
    LoadingCanvas& overlay = Overlay(6, 2);
    overlay.LoadScene("Next");
    std::vector<std::string> cameOn;
    std::vector<std::string> wentOff;
    std::vector<std::string> previous;
    for (int frame = 0; frame < 40; ++frame) {
        // Looks before stepping, so the tiles that LoadScene shows at once are caught in the first
        // round. Comparing with the previous round then gives the names that appeared and those
        // that vanished.
        const std::vector<std::string> now = Shown(overlay);
        for (const auto& name : now) {
            if (std::find(previous.begin(), previous.end(), name) == previous.end()) {
                cameOn.push_back(name);
            }
        }
        for (const auto& name : previous) {
            if (std::find(now.begin(), now.end(), name) == now.end()) {
                wentOff.push_back(name);
            }
        }
        previous = now;
        engine.Step(kFrame);
    }
    // Without this count two empty lists would be equal and the test would pass with no tile ever
    // shown.
    EXPECT_EQ(cameOn.size(), 6u);
    EXPECT_EQ(cameOn, wentOff);
}

TEST_F(Transition, AnEmptyGridStillWaitsAroundTheLoad) {
    LoadingCanvas& overlay = Overlay(0, 1);
    overlay.LoadScene("Next");
    // With no tiles the two waits still run: 0.05 s before the load makes 5 frames, then 0.05 s
    // and 0.1 s make 15 more, so the canvas goes off on frame 20.
    for (int frame = 1; frame <= 5; ++frame) {
        engine.Step(kFrame);
    }
    EXPECT_EQ(engine.ActiveSceneName(), "Next");
    for (int frame = 6; frame <= 19; ++frame) {
        engine.Step(kFrame);
    }
    EXPECT_TRUE(overlay.canvas->Enabled());
    engine.Step(kFrame);
    EXPECT_FALSE(overlay.canvas->Enabled());
}

TEST_F(Transition, AnUnknownSceneStillClearsTheOverlay) {
    LoadingCanvas& overlay = Overlay(2, 1);
    overlay.LoadScene("Missing");
    // 40 frames are 0.4 s, well past the whole transition, so a canvas still enabled afterwards
    // would mean that the failed load had stopped it halfway.
    for (int frame = 0; frame < 40; ++frame) {
        engine.Step(kFrame);
    }
    EXPECT_EQ(engine.ActiveSceneName(), "First");
    EXPECT_FALSE(overlay.canvas->Enabled());
    EXPECT_TRUE(Shown(overlay).empty());
}

TEST(TileGrid, IsCentredColumnByColumnWithOddRowsShifted) {
    platform::Engine engine({.seed = 1, .echoLog = false});
    LoadingCanvas& overlay =
        *engine.Instantiate(OverlayTemplate(0, 1)).GetComponent<LoadingCanvas>();
    overlay.spawnElementPrefab = TileTemplate();
    overlay.spawnSize = {100, 40};
    overlay.spawnOffset = {10, 10};
    overlay.evenOffset = 5;

    overlay.SpawnCanvasElements();

    // A width of 100 in steps of 10 gives 11 columns, -50 to 50 with both ends included, and a
    // height of 40 gives 5 rows: 55 tiles.
    ASSERT_EQ(overlay.spawnedElements.size(), 55u);
    for (std::size_t i = 0; i < 55; ++i) {
        // Tiles are filled a column at a time. Tile 6 is column 1, row 1, so it stands at x = 10 -
        // 50 + 5 = -35 and y = 10 - 20 = -10.
        const int column = static_cast<int>(i / 5);
        const int row = static_cast<int>(i % 5);
        const float shift = row % 2 == 1 ? 5.0f : 0.0f;
        EXPECT_EQ(overlay.spawnedElements[i]->anchoredPosition,
                  (platform::Vec2{column * 10.0f - 50 + shift, row * 10.0f - 20}))
            << "tile " << i;
        EXPECT_EQ(overlay.spawnedElements[i]->Object().Parent(), &overlay.Object());
    }

    overlay.SpawnCanvasElements();
    EXPECT_EQ(overlay.spawnedElements.size(), 110u) << "the command appends";
    overlay.RemoveSpawnedElements();
    EXPECT_TRUE(overlay.spawnedElements.empty());
    // The tile objects must be gone from the overlay as well as from the list.
    EXPECT_EQ(overlay.Object().ChildCount(), 0u);
}

TEST(TileGrid, RefusesOffsetsThatWouldNeverEnd) {
    platform::Engine engine({.seed = 1, .echoLog = false});
    LoadingCanvas& overlay =
        *engine.Instantiate(OverlayTemplate(0, 1)).GetComponent<LoadingCanvas>();
    overlay.spawnElementPrefab = TileTemplate();
    overlay.spawnSize = {10, 10};
    // A zero step would never reach the far edge and a negative one would move away from it, so
    // both are refused, and before any tile is added.
    overlay.spawnOffset = {0, 5};
    EXPECT_THROW(overlay.SpawnCanvasElements(), platform::ArgumentError);
    overlay.spawnOffset = {5, -1};
    EXPECT_THROW(overlay.SpawnCanvasElements(), platform::ArgumentError);
    EXPECT_TRUE(overlay.spawnedElements.empty());
}

}  // namespace
