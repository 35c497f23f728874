#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/content.h"
#include "core/game_levels.h"
#include "core/wave.h"
#include "core/waves_level.h"
#include "engine/headless/analytics_recorder.h"
#include "engine/headless/headless_audio.h"
#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics2d.h"
#include "platform/render2d.h"
#include "platform/storage.h"
#include "platform/ui.h"
#include "presentation/screen_button.h"
#include "presentation/screen_events_system.h"
#include "puzzle/hint_button.h"
#include "puzzle/hint_currency_panel.h"
#include "puzzle/wave_button.h"
#include "puzzle/wave_hint_controller.h"
#include "puzzle/waves_game_controller.h"
#include "rendering/center_wave_positioner.h"
#include "rendering/wave_lerp.h"
#include "rendering_scene.h"
#include "shell/game.h"
#include "shell/player_data.h"
#include "shell/user_preferences.h"
#include "temp_dir.h"

namespace puzzle_test {

constexpr float kFrame = 1.0f / 60;
constexpr int kButtons = 6;

inline std::vector<float> Samples(const Wave& wave) {
    return wave.Points();
}

// Six candidates of six samples; the target is waves 1 and 3 added up.
inline WavesLevel SixWaveLevel() {
    WavesLevel level;
    level.waves = {
        Wave{1, 1, 1, 1, 1, 1},  Wave{1, 2, 0, -1, 0, 1},   Wave{0, 0, 2, 2, 0, 0},
        Wave{2, 0, 1, 1, -1, 1}, Wave{-1, -1, -1, 0, 0, 0}, Wave{0, 1, 0, 1, 0, 1},
    };
    level.answer = Wave{3, 2, 1, 0, -1, 2};
    level.answerWavesAmount = 2;
    level.answerIDs = {1, 3};
    return level;
}

// The puzzle scene as the editor lays it out: a camera, the tap dispatcher, the controller with
// its hint controller, the target and sum drawers with the morph, and six wave buttons in a row,
// each a tapped tile with its own drawing, border and hint mark. The app-wide services are the
// real ones, reading and writing the player file in a fresh directory, with the level list
// replaced by the test's.
class PuzzleScene : public RenderingScene {
  protected:
    TempDir data;
    std::shared_ptr<platform::AnalyticsRecorder> analytics =
        std::make_shared<platform::AnalyticsRecorder>();
    std::shared_ptr<const platform::AudioClip> completionSound =
        std::make_shared<platform::AudioClip>("LevelCompleted", 1.0f);
    std::shared_ptr<const platform::AudioClip> selectionSound =
        std::make_shared<platform::AudioClip>("Select", 0.2f);
    std::shared_ptr<const platform::AudioClip> deselectionSound =
        std::make_shared<platform::AudioClip>("Deselect", 0.2f);

    // Set when the scene opens.
    platform::Camera* camera = nullptr;
    ScreenEventsSystem* screenEvents = nullptr;
    WavesGameController* controller = nullptr;
    std::vector<WaveButton*> buttons;
    platform::Button* hintButton = nullptr;
    platform::Text* balanceText = nullptr;
    // What the controller raised.
    std::vector<std::int32_t> loadedLevels;
    int completions = 0;

    void SetUp() override {
        platform::Storage::SetDataDirectory(data.Path());
        platform::AnalyticsSdk::SetBackend(analytics);
        content::Register(engine);
    }

    ::PlayerData& Player() { return Game::UserPreferences()->PlayerData(); }
    std::filesystem::path PlayerFile() const { return data.Path() / UserPreferences::FILE_NAME; }

    // Opens the scene on the levels with the player's record as given, and runs its first frame.
    void Open(std::vector<WavesLevel> levels, ::PlayerData player = {}) {
        auto catalogue = std::make_shared<ScriptableWavesLevels>();
        catalogue->levels = std::move(levels);
        Game::GameLevels()->gameLevels = catalogue;
        Player() = player;
        loadedLevels.clear();
        completions = 0;
        engine.RegisterScene("PuzzleTestScene", [this](platform::Engine&) { Build(); });
        engine.OpenScene("PuzzleTestScene");
        engine.Step(kFrame);
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kFrame);
        }
    }
    // Long enough for the quarter-second morph to reach the sum.
    void Settle() { Steps(20); }

    // A press on the button's tile, dispatched in this frame; the release goes with the next.
    void Tap(int button) {
        const platform::Vec3 tile = buttons.at(button)->Object().WorldPosition();
        const platform::Vec2 screen = camera->WorldToScreenPoint(tile);
        platform::Input::InjectPointerDown(screen);
        engine.Step(kFrame);
        platform::Input::InjectPointerUp(screen);
    }

    std::vector<float> SumOnScreen() const { return Samples(controller->mainWaveDrawer->Wave()); }

    std::vector<int> ActiveIds() const {
        std::vector<int> ids;
        for (const platform::Ref<WaveButton>& button : controller->ActiveWaves()) {
            ids.push_back(button->WaveID());
        }
        return ids;
    }

    // Names of the clips played so far, in order.
    static std::vector<std::string> Played() {
        std::vector<std::string> names;
        const auto& headless =
            dynamic_cast<const platform::HeadlessAudio&>(platform::Audio::Backend());
        for (const platform::Voice& voice : headless.Started()) {
            names.push_back(voice.clip->Name());
        }
        return names;
    }

    platform::SceneObject* LevelCompletedPanel() const {
        return engine.FindObject("LevelCompletedPanel");
    }

  private:
    void Build() {
        camera = &engine.CreateObject("Main Camera").AddComponent<platform::Camera>();
        screenEvents =
            &engine.CreateObject("ScreenEventsSystem").AddComponent<ScreenEventsSystem>();

        controller =
            &engine.CreateObject("WavesGameController").AddComponent<WavesGameController>();
        controller->hintController =
            engine.CreateObject("HintController").AddComponent<WaveHintController>();
        WaveDrawer& sum = AddSceneDrawer("MainWave");
        controller->mainWaveDrawer = sum;
        controller->mainWaveLerp = sum.Object().AddComponent<WaveLerp>();
        controller->correctWaveDrawer = AddSceneDrawer("CorrectWave");
        controller->answerWaveBounds = {-4, 4};
        controller->levelCompletedPanelPrefab =
            platform::Template("LevelCompletedPanel", [](platform::SceneObject&) {});
        controller->wavesLevelsCompletedPanelPrefab =
            platform::Template("WavesLevelsCompletedPanel", [](platform::SceneObject&) {});
        controller->levelCompletedAudio = completionSound;
        controller->onLevelLoaded.Add([this](std::int32_t id) { loadedLevels.push_back(id); });
        controller->onLevelCompleted.Add([this] { ++completions; });

        platform::SceneObject& hint = engine.CreateObject("HintButton");
        hintButton = &hint.AddComponent<platform::Button>();
        hint.AddComponent<HintButton>();
        hintButton->onClick.Add([this] { controller->OnHintRequest(); });
        platform::SceneObject& balance = engine.CreateObject("HintBalance", &hint);
        balanceText = &balance.AddComponent<platform::Text>();
        balance.AddComponent<HintCurrencyPanel>().hintsAmountText = *balanceText;

        buttons.clear();
        for (int i = 0; i < kButtons; ++i) {
            WaveButton& button = AddButton(i);
            buttons.push_back(&button);
            controller->wavesButtons.emplace_back(button);
        }
    }

    // As the editor leaves a drawer: a wave without samples until the controller sets one.
    WaveDrawer& AddSceneDrawer(std::string name) {
        WaveDrawer& drawer = AddDrawer(std::move(name));
        drawer.wave = Wave(0);
        return drawer;
    }

    WaveButton& AddButton(int position) {
        platform::SceneObject& tile = engine.CreateObject("WaveButton_" + std::to_string(position));
        tile.SetLocalPosition({-2.5f + static_cast<float>(position), -3, 0});
        tile.AddComponent<platform::SpriteRenderer>();
        tile.AddComponent<platform::BoxCollider2D>().size = {0.8f, 0.8f};
        auto& screenButton = tile.AddComponent<ScreenButton>();
        auto& button = tile.AddComponent<WaveButton>();
        screenButton.onClick.Add([&button] { button.OnButtonSelected(); });
        button.waveId = position;
        button.selectionAudio = selectionSound;
        button.deselectionAudio = deselectionSound;

        platform::SceneObject& drawing = engine.CreateObject("Wave", &tile);
        drawing.SetLocalScale({0.1f, 0.1f, 1});
        auto& line = drawing.AddComponent<platform::LineRenderer>();
        drawing.AddComponent<CenterWavePositioner>();
        auto& drawer = drawing.AddComponent<WaveDrawer>();
        drawer.lineRenderer = line;
        drawer.generatorsFactory = factory;
        drawer.wave = Wave(0);
        button.bordersSprite =
            engine.CreateObject("Border", &tile).AddComponent<platform::SpriteRenderer>();
        button.clueSprite =
            engine.CreateObject("Clue", &tile).AddComponent<platform::SpriteRenderer>();
        button.FillUnsetReferences();
        return button;
    }
};

}  // namespace puzzle_test
