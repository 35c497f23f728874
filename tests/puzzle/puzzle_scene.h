#pragma once

#include <gtest/gtest.h>

#include <filesystem>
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
#include "engine_fixture.h"
#include "platform/analytics.h"
#include "platform/analytics_backend.h"
#include "platform/audio.h"
#include "platform/audio_backend.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/render2d.h"
#include "platform/ui.h"
#include "presentation/screen_events_system.h"
#include "puzzle/wave_button.h"
#include "puzzle/waves_game_controller.h"
#include "puzzle/waves_tutorial_manager.h"
#include "shell/game.h"
#include "shell/player_data.h"
#include "shell/scene_names.h"
#include "shell/user_preferences.h"

namespace puzzle_test {

constexpr int kButtons = content::kWaveButtons;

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

// The puzzle scene as it ships, "WavesScene", on the game's real app-wide services: the player
// file in a fresh directory, the level list asset holding the test's levels and the sound
// assets holding the test's clips.
class PuzzleScene : public EngineFixture {
  protected:
    PuzzleScene() : EngineFixture(3) {}

    std::shared_ptr<platform::AnalyticsRecorder> analytics =
        std::make_shared<platform::AnalyticsRecorder>();

    // The first and the sixth level are guided: on the first only the highlighted wave takes
    // taps. The tutorial's own tests keep the guidance there; the others play the controls
    // unguided on every level.
    bool guided = false;

    // Set when the scene opens and again each time it is loaded anew.
    platform::Camera* camera = nullptr;
    ScreenEventsSystem* screenEvents = nullptr;
    WavesGameController* controller = nullptr;
    std::vector<WaveButton*> buttons;
    platform::Button* hintButton = nullptr;
    platform::Text* balanceText = nullptr;
    // What the controllers raised.
    std::vector<std::int32_t> loadedLevels;
    int completions = 0;

    void SetUp() override {
        platform::AnalyticsSdk::SetBackend(analytics);
        content::Register(engine);
        engine.RegisterAsset("WavesLevels", [levels = levels_] { return levels; });
        RegisterSound("SelectSound", "Select", 0.2f);
        RegisterSound("DeselectSound", "Deselect", 0.2f);
        RegisterSound("RefusedSound", "Refused", 0.2f);
        RegisterSound("LevelCompletedSound", "LevelCompleted", 1.0f);
        // A scene loaded anew starts in the frame after the one that loaded it: its parts are
        // found before that frame's hooks run.
        engine.beforeFrame.Add([this] {
            const WavesGameController* current = engine.FindFirst<WavesGameController>();
            if (current && current != controller_.Get()) {
                Attach();
            }
        });
    }

    ::PlayerData& Player() { return Game::UserPreferences()->PlayerData(); }
    std::filesystem::path PlayerFile() const { return data.Path() / UserPreferences::kFileName; }

    // Opens the scene on the levels with the player's record as given, and runs its first frame.
    // The player has agreed to the privacy prompt before, so no consent panel covers the buttons.
    void Open(std::vector<WavesLevel> levels, ::PlayerData player = {}) {
        player.RODOAccepted = true;
        levels_->levels = std::move(levels);
        Player() = player;
        loadedLevels.clear();
        completions = 0;
        engine.OpenScene(Scenes::WAVES_SCENE);
        const bool guidedLevel = player.wavesProgress == WavesTutorialManager::kFirstLevel ||
                                 player.wavesProgress == WavesTutorialManager::kSixthLevel;
        if (guidedLevel && !guided) {
            engine.DestroyNow(*engine.FindObject("WavesTutorialManager"));
        }
        Attach();
        engine.Step(kFrameTime);
    }

    // The sound switch on the screen writes the player file as it comes into view, with sound
    // on as every run starts. Tests of what the puzzle itself saves have the player switch sound
    // off and start from no file.
    void SoundOffAndNoPlayerFile() {
        engine.FindObject("AudioButton")->GetComponent<platform::Toggle>()->SetIsOn(false);
        std::filesystem::remove(PlayerFile());
    }

    // Long enough for the quarter-second morph to reach the sum.
    void Settle() { Steps(20); }

    // A press on the button's tile, dispatched in this frame; the release goes with the next.
    void Tap(int button) {
        const platform::Vec3 tile = buttons.at(button)->Object().WorldPosition();
        const platform::Vec2 screen = camera->WorldToScreenPoint(tile);
        platform::Input::InjectPointerDown(screen);
        engine.Step(kFrameTime);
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
    std::shared_ptr<ScriptableWavesLevels> levels_ = std::make_shared<ScriptableWavesLevels>();
    platform::Ref<WavesGameController> controller_;

    void RegisterSound(std::string asset, std::string clip, float seconds) {
        auto sound = std::make_shared<platform::AudioClip>(std::move(clip), seconds);
        engine.RegisterAsset(std::move(asset), [sound] { return sound; });
    }

    // Finds the parts of the scene on screen and listens to its controller.
    void Attach() {
        controller = engine.FindFirst<WavesGameController>();
        controller_ = controller;
        camera = platform::Camera::Main();
        screenEvents = engine.FindFirst<ScreenEventsSystem>();
        buttons.clear();
        for (const platform::Ref<WaveButton>& button : controller->WavesButtons()) {
            buttons.push_back(button.Get());
        }
        platform::SceneObject& hint = *engine.FindObject("HintButton");
        hintButton = hint.GetComponent<platform::Button>();
        balanceText = hint.FindChild("HintPoints")->GetComponent<platform::Text>();
        controller->onLevelLoaded.Add([this](std::int32_t id) { loadedLevels.push_back(id); });
        controller->onLevelCompleted.Add([this] { ++completions; });
    }
};

}  // namespace puzzle_test
