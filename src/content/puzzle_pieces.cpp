// The pieces the puzzle scene and the designers' scenes share: the camera, the play area with
// its grid, target and sum, and the wave buttons.
#include "content/puzzle_pieces.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ui_elements.h"
#include "platform/physics2d.h"
#include "platform/render2d.h"
#include "presentation/camera_scaler.h"
#include "presentation/screen_button.h"
#include "presentation/screen_events_system.h"
#include "puzzle/hint_shine.h"
#include "puzzle/waves_complete_animation.h"
#include "rendering/center_wave_positioner.h"
#include "rendering/set_line_renderer_colour.h"
#include "rendering/wave_lerp.h"
#include "rendering/wave_scaler.h"
#include "shell/asset_names.h"

namespace content {

using platform::Engine;
using platform::Ref;
using platform::Rgba;
using platform::SceneObject;
using platform::Template;
using platform::Vec2;
using platform::Vec3;

namespace {

// Where the play area sits and how large it is, in world units.
constexpr Vec3 kPlayAreaCentre{0, 3.6f, 0};
constexpr Vec2 kPlayArea{9.6f, 6.4f};
// The glow's strongest white over a tile: bright enough to catch the eye, faint enough for the
// wave drawn over it.
constexpr float kShineAlpha = 0.35f;
// The glow's steady corner marks: white, far lighter than the tile whatever the eye.
constexpr Rgba kShineMark{1, 1, 1, 0.95f};

platform::SpriteRenderer& AddSprite(SceneObject& object, Vec2 size, Rgba color, int order) {
    auto& sprite = object.AddComponent<platform::SpriteRenderer>();
    sprite.size = size;
    sprite.color = color;
    sprite.sortingOrder = order;
    return sprite;
}

// An L in each corner just inside the tile's edge, over the tile and under its wave.
SceneObject& AddCornerMarks(SceneObject& parent, Vec2 tileSize) {
    constexpr float kArm = 0.7f;
    constexpr float kThickness = 0.14f;
    constexpr float kInset = 0.1f;
    Engine& engine = parent.GetEngine();
    SceneObject& marks = engine.CreateObject("Marks", &parent);
    const Vec2 corner = tileSize * 0.5f - Vec2{kInset, kInset};
    for (const float x : {-1.0f, 1.0f}) {
        for (const float y : {-1.0f, 1.0f}) {
            SceneObject& along = engine.CreateObject("Mark", &marks);
            along.SetLocalPosition({x * (corner.x - kArm / 2), y * (corner.y - kThickness / 2), 0});
            AddSprite(along, {kArm, kThickness}, kShineMark, 1);
            SceneObject& down = engine.CreateObject("Mark", &marks);
            down.SetLocalPosition({x * (corner.x - kThickness / 2), y * (corner.y - kArm / 2), 0});
            AddSprite(down, {kThickness, kArm}, kShineMark, 1);
        }
    }
    return marks;
}

// A drawer whose line lies in its own object's space, positioned by the centring positioner.
WaveDrawer& AddDrawer(SceneObject& object, Rgba color, float width, int order) {
    auto& line = object.AddComponent<platform::LineRenderer>();
    line.startColor = line.endColor = color;
    line.startWidth = line.endWidth = width;
    line.sortingOrder = order;
    object.AddComponent<CenterWavePositioner>();
    auto& drawer = object.AddComponent<WaveDrawer>();
    drawer.lineRenderer = line;
    drawer.generatorsFactory =
        object.GetEngine().LoadAsset<WavesGeneratorsFactory>(Assets::kWavesGeneratorsFactory);
    drawer.wave = Wave(1);
    return drawer;
}

// The target and the sum share one fixed scale, set from the level's length and the bounds, so
// the two lines always sit on the same grid.
float PlayScale(const WavesLevel& level) {
    // Twice the larger bound keeps zero at mid-height even when the bounds are uneven: bounds of
    // -3 and 4 would give a height of 8, not 7.
    const float height = 2 * std::max(std::abs(kAnswerBounds.x), std::abs(kAnswerBounds.y));
    // The smaller of the two scales fits both ways. With a length of 15 and a height of 8, the
    // width gives 9.6 / 16 = 0.6 and the height 6.4 / 8 = 0.8, so 0.6 is used.
    return std::min(kPlayArea.x / static_cast<float>(level.answer.Length() + 1),
                    kPlayArea.y / height);
}

// Refits the line after every path update, reading the level at that moment, so a new level takes
// effect with the next drawing. The handler holds the scaler by plain reference, so the scaler
// must live as long as the drawer that calls it; both callers put the two on one object.
void FitToPlayArea(WaveDrawer& drawer, WaveScaler& scaler, Ref<WavesGameController> controller) {
    scaler._rect = kPlayArea;
    scaler._drawer = drawer;
    drawer.onPathUpdated.Add([&scaler, controller] {
        // A visit after the last level has no level to fit to.
        if (controller && controller->Level().answer.HasArray()) {
            const float height = 2 * std::max(std::abs(kAnswerBounds.x), std::abs(kAnswerBounds.y));
            scaler.FitWave(static_cast<float>(controller->Level().answer.Length()), height);
        }
    });
}

}  // namespace

CameraScaler& BuildCamera(Engine& engine, Vec2 worldSize, Vec2 centre) {
    SceneObject& camera = engine.CreateObject("Main Camera");
    camera.SetLocalPosition({centre.x, centre.y, -10});
    auto& view = camera.AddComponent<platform::Camera>();
    view.orthographicSize = worldSize.y * 0.5f;
    view.backgroundColor = kBackground;
    auto& scaler = camera.AddComponent<CameraScaler>();
    scaler.worldSize = worldSize;
    return scaler;
}

TestWaves& BuildTestWavesPieces(Engine& engine, Vec2 worldSize, Vec2 centre) {
    BuildCamera(engine, worldSize, centre);
    engine.CreateObject("ScreenEventsSystem").AddComponent<ScreenEventsSystem>();
    auto& controller =
        engine.CreateObject("WavesGameController").AddComponent<WavesGameController>();
    controller.playsLevel = false;
    controller.answerWaveBounds = kAnswerBounds;
    WavePlot& grid = BuildPlayArea(engine, controller);
    for (int i = 0; i < kWaveButtons; ++i) {
        BuildWaveButton(engine, i, controller);
    }
    auto& test = engine.CreateObject("TestWaves").AddComponent<TestWaves>();
    test.wavesButtons = controller.wavesButtons;
    test.mainWaveDrawer = controller.mainWaveDrawer;
    test.correctWaveDrawer = controller.correctWaveDrawer;
    // The grid adds lines with every drawing; each level shown replaces the last one's.
    test.onLevelShown.Add([&grid, &engine](const WavesLevel& level) {
        for (const Ref<platform::SpriteRenderer>& line : grid._plotLines) {
            if (line) {
                engine.Destroy(line->Object());
            }
        }
        grid._plotLines.clear();
        DrawPlotFor(grid, level);
    });
    return test;
}

SceneObject& BuildWaveButton(Engine& engine, int index, WavesGameController& controller) {
    const int column = index % 3;
    const int row = index / 3;
    SceneObject& object = engine.CreateObject("WaveButton_" + std::to_string(index));
    // Two rows, the lower one clear of the tutorial line and the banner's strip below it.
    object.SetLocalPosition({(column - 1) * 3.5f, -2.6f - row * 3.0f, 0});
    const Vec2 tileSize{3.2f, 2.8f};
    AddSprite(object, tileSize, kTile, 0);
    object.AddComponent<platform::BoxCollider2D>().size = tileSize;
    auto& screenButton = object.AddComponent<ScreenButton>();
    auto& button = object.AddComponent<WaveButton>();
    button.waveId = index;
    button.buttonSprite = object.GetComponent<platform::SpriteRenderer>();
    screenButton.onClick.Add([&button] { button.OnButtonSelected(); });
    screenButton.onRefused.Add([&button] { button.OnTapRefused(); });
    // Named as the keys count them: "Wave 1" is the key 1.
    NameControl(object, "wave_button", " " + std::to_string(index + 1));

    SceneObject& border = engine.CreateObject("Border", &object);
    button.bordersSprite = AddSprite(border, {3.4f, 3.0f}, kBorder, -1);

    SceneObject& clue = engine.CreateObject("Clue", &object);
    clue.SetLocalPosition({1.25f, 1.05f, 0});
    button.clueSprite = AddSprite(clue, {0.4f, 0.4f}, kClue, 3);

    // The tutorial's glow fills the tile, over it and under its wave, where the "on" border only
    // rings it: told apart by shape. Its corner marks stay while it pulses, so it is plain to see
    // at the pulse's faint end too.
    SceneObject& shine = engine.CreateObject("Shine", &object);
    AddSprite(shine, tileSize, {1, 1, 1, 0}, 1);
    auto& glow = shine.AddComponent<HintShine>();
    glow.maximalAlpha = kShineAlpha;
    glow.marks = AddCornerMarks(shine, tileSize);

    SceneObject& wave = engine.CreateObject("Wave", &object);
    WaveDrawer& drawer = AddDrawer(wave, kSum, 0.12f, 2);
    auto& scaler = wave.AddComponent<WaveScaler>();
    scaler._rect = {2.6f, 2.2f};
    scaler._drawer = drawer;
    drawer.onPathUpdated.Add([&scaler] { scaler.ScaleWave(); });
    button.drawer = drawer;
    button.waveLine = wave.GetComponent<platform::LineRenderer>();

    button.selectionAudio = engine.LoadAsset<platform::AudioClip>(Assets::kSelectSound);
    button.deselectionAudio = engine.LoadAsset<platform::AudioClip>(Assets::kDeselectSound);
    button.refusedAudio = engine.LoadAsset<platform::AudioClip>(Assets::kRefusedSound);
    controller.wavesButtons.emplace_back(button);
    return object;
}

WavePlot& BuildPlayArea(Engine& engine, WavesGameController& controller) {
    SceneObject& area = engine.CreateObject("PlayArea");
    area.SetLocalPosition(kPlayAreaCentre);

    SceneObject& plot = engine.CreateObject("Plot", &area);
    auto& grid = plot.AddComponent<WavePlot>();
    grid.lineWidth = 0.05f;
    // Order -5 puts the grid lines behind both waves.
    grid.linePrefab = Template("GridLine", [](SceneObject& root) {
        AddSprite(root, {1, 1}, kGrid, -5);
    });

    SceneObject& target = engine.CreateObject("TargetWave", &area);
    WaveDrawer& correct = AddDrawer(target, kTarget, 0.28f, 1);
    FitToPlayArea(correct, target.AddComponent<WaveScaler>(), controller);

    SceneObject& sum = engine.CreateObject("SumWave", &area);
    // The sum is half as wide as the target and drawn over it, so where the two coincide the
    // target still shows as an edge on both sides.
    WaveDrawer& main = AddDrawer(sum, kSum, 0.14f, 2);
    FitToPlayArea(main, sum.AddComponent<WaveScaler>(), controller);

    controller.correctWaveDrawer = correct;
    controller.mainWaveDrawer = main;
    controller.mainWaveLerp = sum.AddComponent<WaveLerp>();

    // The solved sum lights up in the hint colour.
    auto& solvedColour = sum.AddComponent<SetLineRendererColour>();
    // The colour is only prepared here; the line keeps its usual one until the relay below reports
    // the completed level.
    solvedColour.lineRenderer = sum.GetComponent<platform::LineRenderer>();
    solvedColour.colour = kClue;
    SceneObject& relay = engine.CreateObject("WavesCompleteAnimation", &area);
    relay.AddComponent<WavesCompleteAnimation>().onLevelCompleted.Add(
        [&solvedColour] { solvedColour.ApplyColour(); });
    return grid;
}

void DrawPlotFor(WavePlot& grid, const WavesLevel& level) {
    const float scale = PlayScale(level);
    // Starting half the total width to the left centres the columns. A length of 15 at scale 0.6
    // starts at -4.8, the area's left edge; when the height limits the scale, the grid is narrower
    // and starts further in.
    const float left = -0.5f * scale * static_cast<float>(level.answer.Length() + 1);
    grid.DrawPlot({left, 0, 0}, scale, kPlayArea);
}

}  // namespace content
