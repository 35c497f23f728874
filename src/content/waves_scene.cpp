// "WavesScene", the puzzle: the target and the player's sum over a plot grid, six wave buttons,
// the offset control, the hint button with the balance, and the sound switch. Laid out for a
// portrait phone: the camera shows 10.8 × 19.2 world units, the UI canvas is 1080 × 1920. On a
// landscape screen the plot moves beside the wave buttons, the offset control under the plot:
// the camera shows kLandscapeWorld, the canvas is 1920 × 1080. The bottom kBannerStripHeight of
// the layout belongs to the banner and holds nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/content.h"
#include "content/puzzle_pieces.h"
#include "content/registration.h"
#include "content/ui_elements.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/physics2d.h"
#include "platform/render2d.h"
#include "platform/ui.h"
#include "presentation/camera_scaler.h"
#include "presentation/key_button.h"
#include "presentation/orientation_layout.h"
#include "presentation/screen_button.h"
#include "presentation/screen_events_system.h"
#include "puzzle/hint_button.h"
#include "puzzle/hint_currency_panel.h"
#include "puzzle/hint_shine.h"
#include "puzzle/puzzle_reload.h"
#include "puzzle/wave_button.h"
#include "puzzle/wave_hint_controller.h"
#include "puzzle/wave_keys.h"
#include "puzzle/waves_complete_animation.h"
#include "puzzle/waves_game_controller.h"
#include "puzzle/waves_tutorial_manager.h"
#include "rendering/bezier_path_wave_generator.h"
#include "rendering/center_wave_positioner.h"
#include "rendering/set_line_renderer_colour.h"
#include "rendering/square_path_wave_generator.h"
#include "rendering/wave_drawer.h"
#include "rendering/wave_lerp.h"
#include "rendering/wave_plot.h"
#include "rendering/wave_scaler.h"
#include "shell/asset_names.h"
#include "shell/audio_button.h"
#include "shell/get_translated_text.h"
#include "shell/prefabs_list.h"
#include "shell/scene_names.h"
#include "shell/template_names.h"

namespace content {

namespace {

using platform::Engine;
using platform::Ref;
using platform::Rgba;
using platform::SceneObject;
using platform::Template;
using platform::Vec2;
using platform::Vec3;

// Two lines of the tutorial's guidance.
constexpr float kTutorialHeight = 94;

// Landscape: the world shows the canvas's 1920 × 1080 at 85.7 canvas units a world unit, so the
// plot and three columns of tiles fit side by side at their portrait sizes. The plot takes the
// left half, the tiles the right; the offset control sits under the plot.
constexpr Vec2 kLandscapeWorld{22.4f, 12.6f};
constexpr float kLandscapeColumn = 5.6f;
constexpr Vec3 kLandscapePlayArea{-kLandscapeColumn, 0.9f, 0};
// Canvas units from the layout's middle to the middle of the left half.
constexpr float kLandscapeLeft = -480;

std::shared_ptr<platform::Asset> LoadGeneratorsFactory() {
    auto list = std::make_shared<PrefabsList>();
    list->prefabsList = {
        {"Bezier",
         Template("Bezier",
                  [](SceneObject& root) { root.AddComponent<BezierPathWaveGenerator>(); })},
        {"Square",
         Template("Square",
                  [](SceneObject& root) { root.AddComponent<SquarePathWaveGenerator>(); })},
    };
    auto factory = std::make_shared<WavesGeneratorsFactory>();
    factory->wavesGeneratorsPrefabs = list;
    return factory;
}

// A bar under the wave the offset control moves, so the player sees which one a drag shifts;
// none while it moves none.
void BuildShiftMark(Engine& engine, WavesGameController& controller, OrientationLayout& layout) {
    SceneObject& mark = engine.CreateObject("ShiftMark");
    auto& bar = mark.AddComponent<platform::SpriteRenderer>();
    bar.size = {2.4f, 0.16f};
    bar.color = kBorder;
    bar.sortingOrder = 4;
    bar.SetEnabled(false);
    const auto place = [&mark, bar = Ref(bar)](WaveButton* active) {
        bar->SetEnabled(active != nullptr);
        if (active) {
            const Vec3 tile = active->Object().WorldPosition();
            mark.SetLocalPosition({tile.x, tile.y - 1.25f, 0});
        }
    };
    controller.onActiveWaveChanged.Add(place);
    // A turned screen moves the tiles; the mark follows its tile.
    layout.onArranged.Add([place, game = Ref(controller)](bool) {
        place(game ? game->ActiveWaveButton() : nullptr);
    });
}

void BuildCanvas(Engine& engine, WavesGameController& controller, OrientationLayout& layout) {
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    AddRect(canvas, {0.5f, 0.5f}, {}, {1080, 1920});

    // In the gap between the restart button and the hint button, wide enough for "Poziom 1000".
    SceneObject& level = engine.CreateObject("LevelLabel", &canvas);
    // In landscape: beside the restart button, over the plot.
    layout.Add(AddRect(level, {0.5f, 1}, {117, -110}, {300, 100}),
               {{0, 1}, {660, -110}, {300, 100}});
    auto& levelText = AddLabel(level, "level_label", 48);
    auto& levelLabel = *level.GetComponent<GetTranslatedText>();
    controller.onLevelLoaded.Add([&levelText, &levelLabel, &controller](std::int32_t index) {
        const std::optional<OutsideLevel>& outside = controller.Outside();
        if (outside) {
            levelLabel.sectionName = !outside->returnScene.empty() ? "tried_level_label"
                                     : outside->day                ? "daily_level_label"
                                                                   : "code_level_label";
        }
        levelLabel.SetPanelText();
        if (!outside) {
            // Wide enough for the last progress a 32-bit count holds.
            levelText.text += " " + std::to_string(std::int64_t{index} + 1);
        }
    });

    SceneObject& audio = engine.CreateObject("AudioButton", &canvas);
    AddRect(audio, {0, 1}, {110, -110}, {130, 130});
    auto& audioImage = audio.AddComponent<platform::Image>();
    audioImage.color = kBorder;
    auto& toggle = audio.AddComponent<platform::Toggle>();
    auto& audioButton = audio.AddComponent<AudioButton>();
    audioButton.activeSprite = engine.LoadAsset<platform::Sprite>(Assets::kSoundOnIcon);
    audioButton.inactiveSprite = engine.LoadAsset<platform::Sprite>(Assets::kSoundOffIcon);
    toggle.onValueChanged.Add([&audioButton](bool on) { audioButton.ToggleAudio(on); });
    AddSymbol(audio, kSoundSymbol, 64, {130, 130}).color = kBackground;
    audioButton.offMark = AddSoundOffMark(audio, kBackground);
    NameControl(audio, "options_sound");

    SceneObject& options = engine.CreateObject("OptionsButton", &canvas);
    AddRect(options, {0, 1}, {270, -110}, {130, 130});
    options.AddComponent<platform::Image>().color = kTile;
    options.AddComponent<platform::Button>().onClick.Add(
        [&engine] { engine.Instantiate(engine.LoadTemplate(Templates::kOptionsPanel)); });
    options.AddComponent<KeyButton>().keys = {platform::Key::O};
    NameControl(options, "options_title");
    AddSymbol(options, "...", 48, {130, 130});

    // Starts the visit again: waves off, offsets 0; points spent on hints stay spent.
    SceneObject& restart = engine.CreateObject("RestartButton", &canvas);
    AddRect(restart, {0, 1}, {430, -110}, {130, 130});
    restart.AddComponent<platform::Image>().color = kTile;
    auto& restartButton = restart.AddComponent<platform::Button>();
    restartButton.onClick.Add([button = Ref(restartButton), game = Ref(controller)] {
        if (game) {
            RestartLevel(*game, button.Get());
        }
    });
    // A solved level is left by its panel; a reload then would skip a level.
    controller.onLevelCompleted.Add(
        [button = Ref(restartButton)] { button->interactable = false; });
    restart.AddComponent<KeyButton>().keys = {platform::Key::R};
    NameControl(restart, "restart_button");
    AddSymbol(restart, "\u21BB", 64, {130, 130});

    SceneObject& hint = engine.CreateObject("HintButton", &canvas);
    AddRect(hint, {1, 1}, {-150, -110}, {240, 130});
    hint.AddComponent<platform::Image>().color = kClue;
    auto& hintButton = hint.AddComponent<platform::Button>();
    hint.AddComponent<HintButton>();
    hintButton.onClick.Add([&controller] { controller.OnHintRequest(); });
    hint.AddComponent<KeyButton>().keys = {platform::Key::H};
    SceneObject& hintLabel = engine.CreateObject("Label", &hint);
    AddRect(hintLabel, {0.5f, 0.5f}, {0, 18}, {240, 60});
    // "Podpowiedź" keeps its margins in the button, and is no smaller than 11 CSS px on a phone.
    AddLabel(hintLabel, "hint_button", 34).color = kBackground;
    SceneObject& balance = engine.CreateObject("HintPoints", &hint);
    AddRect(balance, {0.5f, 0.5f}, {0, -32}, {240, 50});
    auto& balanceText = balance.AddComponent<platform::Text>();
    balanceText.fontSize = 34;
    balanceText.color = kBackground;
    balanceText.raycastTarget = false;
    balance.AddComponent<HintCurrencyPanel>().hintsAmountText = balanceText;
    // What a hint costs, beside the balance, before the player spends anything.
    // A line of its own under the top row, over the whole width: "Podpowiedź kosztuje 5 punktów"
    // fits there on one line at a size a phone shows plainly.
    SceneObject& price = engine.CreateObject("HintPrice", &canvas);
    // In landscape the top row has room for it beside the hint button.
    layout.Add(AddRect(price, {0.5f, 1}, {0, -215}, {1000, 60}), {{1, 1}, {-610, -110}, {640, 60}});
    AddLabel(price, "hint_price", 34).color = kClue;

    // A line of guidance under the buttons on the levels the tutorial guides, just above the
    // banner's strip.
    SceneObject& tutorial = engine.CreateObject("TutorialLabel", &canvas);
    const float tutorialY = platform::kBannerStripHeight + kTutorialHeight / 2 + 4;
    // In landscape: under the tiles it points at.
    layout.Add(AddRect(tutorial, {0.5f, 0}, {0, tutorialY}, {1000, kTutorialHeight}),
               {{0.5f, 0}, {-kLandscapeLeft, tutorialY}, {900, kTutorialHeight}});
    AddLabel(tutorial, "tutorial_first_level", 36);
    tutorial.SetActive(false);
    auto& tutorialLabel = *tutorial.GetComponent<GetTranslatedText>();
    controller.onLevelLoaded.Add([&tutorial, &tutorialLabel](std::int32_t index) {
        if (index != WavesTutorialManager::kFirstLevel &&
            index != WavesTutorialManager::kSixthLevel) {
            return;
        }
        tutorialLabel.sectionName = index == WavesTutorialManager::kFirstLevel
                                        ? "tutorial_first_level"
                                        : "tutorial_sixth_level";
        tutorial.SetActive(true);
        tutorialLabel.SetPanelText();
    });

    // A level tried from a designers' tool goes back to it, solved or not, where the tutorial's
    // line would be (no tutorial guides such a level).
    SceneObject& back = engine.CreateObject("BackToToolButton", &canvas);
    // In landscape, where the tutorial's line goes there.
    layout.Add(AddRect(back, {0.5f, 0}, {0, tutorialY}, {620, kTutorialHeight}),
               Vec2{-kLandscapeLeft, tutorialY});
    back.AddComponent<platform::Image>().color = kTile;
    auto& backButton = back.AddComponent<platform::Button>();
    backButton.onClick.Add([button = Ref(backButton), game = Ref(controller)] {
        LeaveLevel(game.Get(), button.Get());
    });
    back.AddComponent<KeyButton>().keys = {platform::Key::Escape};
    SceneObject& backLabel = engine.CreateObject("Label", &back);
    AddRect(backLabel, {0.5f, 0.5f}, {}, {620, kTutorialHeight});
    AddLabel(backLabel, "back_to_tool_button", 36);
    back.SetActive(false);
    controller.onLevelLoaded.Add([&back, &controller](std::int32_t) {
        back.SetActive(controller.Outside() && !controller.Outside()->returnScene.empty());
    });

    SceneObject& offsetLabel = engine.CreateObject("OffsetLabel", &canvas);
    layout.Add(AddRect(offsetLabel, {0.5f, 0.5f}, {0, 16}, {600, 50}), Vec2{kLandscapeLeft, -236});
    AddLabel(offsetLabel, "offset_label", 34);
    SceneObject& slider = engine.CreateObject("OffsetSlider", &canvas);
    layout.Add(AddRect(slider, {0.5f, 0.5f}, {0, -46}, {860, 64}), Vec2{kLandscapeLeft, -313});
    slider.AddComponent<platform::Image>().color = kTile;
    auto& offset = slider.AddComponent<platform::Slider>();
    offset.wholeNumbers = true;
    offset.minValue = 0;
    offset.maxValue = 0;
    offset.onValueChanged.Add(
        [&controller](float value) { controller.OnWaveOffsetChanged(value); });
    // Every rotation of the longest wave, and no more.
    controller.onLevelLoaded.Add([&offset, &controller](std::int32_t) {
        offset.maxValue = static_cast<float>(std::max(0, controller.Level().answer.Length() - 1));
    });
    // A solved level is done with shifting; the handle stops taking the pointer.
    controller.onLevelCompleted.Add([&offset] { offset.interactable = false; });
    // The handle shows the shift of the wave it moves, so a drag starts from where that wave is,
    // and takes no drag while it moves none.
    controller.onActiveWaveChanged.Add([&offset, &controller](WaveButton* active) {
        offset.SetValueWithoutNotify(active ? static_cast<float>(active->Offset()) : 0.0f);
        offset.interactable = active != nullptr && !controller.LevelCompleted();
    });
    auto& keys = controller.Object().AddComponent<WaveKeys>();
    keys.controller = controller;
    keys.offsetSlider = offset;
}

}  // namespace

void RegisterWavesScene(Engine& engine) {
    engine.RegisterAsset(Assets::kWavesGeneratorsFactory, LoadGeneratorsFactory);
    engine.RegisterAsset(Assets::kSoundOnIcon,
                         [] { return std::make_shared<platform::Sprite>("SoundOn", kBorder); });
    engine.RegisterAsset(Assets::kSoundOffIcon, [] {
        return std::make_shared<platform::Sprite>("SoundOff", Rgba{0.45f, 0.45f, 0.5f, 1});
    });
    engine.RegisterScene(Scenes::WAVES_SCENE, [](Engine& e) {
        BuildCamera(e).landscapeWorldSize = kLandscapeWorld;

        e.CreateObject("ScreenEventsSystem").AddComponent<ScreenEventsSystem>();

        SceneObject& game = e.CreateObject("WavesGameController");
        auto& controller = game.AddComponent<WavesGameController>();
        controller.answerWaveBounds = kAnswerBounds;
        controller.hintController = game.AddComponent<WaveHintController>();
        controller.levelCompletedPanelPrefab = e.LoadTemplate(Templates::kLevelCompletedPanel);
        controller.wavesLevelsCompletedPanelPrefab =
            e.LoadTemplate(Templates::kWavesLevelsCompletedPanel);
        controller.levelCompletedAudio =
            e.LoadAsset<platform::AudioClip>(Assets::kLevelCompletedSound);

        auto& layout = e.CreateObject("OrientationLayout").AddComponent<OrientationLayout>();
        WavePlot& grid = BuildPlayArea(e, controller);
        layout.Add(*grid.Object().Parent(), kLandscapePlayArea);
        controller.onLevelLoaded.Add(
            [&grid, &controller](std::int32_t) { DrawPlotFor(grid, controller.Level()); });
        for (int i = 0; i < kWaveButtons; ++i) {
            const float column = static_cast<float>(i % 3 - 1);
            const float row = static_cast<float>(i / 3);
            layout.Add(BuildWaveButton(e, i, controller),
                       Vec3{kLandscapeColumn + column * 3.5f, 1.5f - row * 3.0f, 0});
        }
        BuildShiftMark(e, controller, layout);
        BuildCanvas(e, controller, layout);
        e.CreateObject("WavesTutorialManager").AddComponent<WavesTutorialManager>();
        AddKeyboardFocus(e);
    });
}

}  // namespace content
