#pragma once

#include "content/content.h"
#include "core/waves_level.h"
#include "designer/test_waves.h"
#include "platform/color.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "presentation/camera_scaler.h"
#include "puzzle/waves_game_controller.h"
#include "rendering/wave_plot.h"

// What the puzzle scene and the designers' scenes are built from, laid out for a portrait phone:
// the camera shows 10.8 × 19.2 world units.
namespace content {

inline constexpr platform::Rgba kBackground{0.05f, 0.06f, 0.12f, 1};
inline constexpr platform::Rgba kTile{0.13f, 0.15f, 0.26f, 1};
inline constexpr platform::Rgba kBorder{0.36f, 0.84f, 0.95f, 1};
inline constexpr platform::Rgba kClue{1, 0.8f, 0.25f, 1};
// Opaque, so the folds of a thick line at its sharp turns do not show as lighter specks.
inline constexpr platform::Rgba kTarget{0.38f, 0.39f, 0.43f, 1};
inline constexpr platform::Rgba kSum{0.36f, 0.84f, 0.95f, 1};
inline constexpr platform::Rgba kGrid{1, 1, 1, 0.08f};
// The sum is clamped to these bounds.
inline constexpr platform::Vec2 kAnswerBounds{kPuzzleLimits.minSample, kPuzzleLimits.maxSample};

// "Main Camera", fitted to the screen: it shows `worldSize` world units around `centre`.
CameraScaler& BuildCamera(platform::Engine& engine, platform::Vec2 worldSize = {10.8f, 19.2f},
                          platform::Vec2 centre = {});

// "PlayArea" with its grid, the target drawn by the controller's correctWaveDrawer and the sum
// by its mainWaveDrawer and mainWaveLerp, both fitted to the controller's level. Returns the
// grid, for DrawPlotFor.
WavePlot& BuildPlayArea(platform::Engine& engine, WavesGameController& controller);

// The grid under a level's target and sum.
void DrawPlotFor(WavePlot& grid, const WavesLevel& level);

// "WaveButton_<index>", a tile in a grid of three columns under the play area, added to the
// controller's wavesButtons.
platform::SceneObject& BuildWaveButton(platform::Engine& engine, int index,
                                       WavesGameController& controller);

// The designers' scenes: the camera, a game controller that plays no level of its own (it
// draws the style and sums the switched-on waves), the play area, the wave buttons and the
// TestWaves that shows levels on them.
TestWaves& BuildTestWavesPieces(platform::Engine& engine, platform::Vec2 worldSize,
                                platform::Vec2 centre);

}  // namespace content
