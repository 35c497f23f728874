#include "puzzle/waves_game_controller.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/extensions.h"
#include "core/game_levels.h"
#include "monetisation/ads_controller.h"
#include "monetisation/rodo.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/float_text.h"
#include "platform/time.h"
#include "presentation/screen_events_system.h"
#include "puzzle/level_choice.h"
#include "puzzle/wave_button.h"
#include "puzzle/wave_hint_controller.h"
#include "shell/game.h"
#include "shell/user_preferences.h"

namespace {
// Progress per second of the sum's morph: a quarter of a second.
constexpr float kMorphSpeed = 4;
}  // namespace

void WavesGameController::OnCreate() {
    if (!playsLevel) {
        _waveType = Extensions::RandomEnum<::WaveType>(GetEngine().Random());
        return;
    }
    // The first use of the facade starts the SDK, before the consent check below.
    if (const platform::Ref<AdsController> ads = AdsController::Instance()) {
        ads->ShowBannerAd();
    }
    const std::int32_t progress = Game::UserPreferences()->PlayerData().wavesProgress;
    const platform::Ref<GameLevels> levels = Game::GameLevels();
    levelIndex = progress;
    // A solved level picked from the level list is played again, without moving the progress.
    if (const std::optional<std::int32_t> replay = LevelChoice::TakeReplay();
        replay && *replay >= 0 && *replay < progress && !levels->AreWavesFinished(*replay)) {
        levelIndex = *replay;
        replaying = true;
    }
    outside = LevelChoice::TakeOutsideLevel();
    if (outside) {
        // Played like a replay: whoever finished the catalogue can still play it.
        level = outside->level;
        levelIndex = kOutsideLevelIndex;
        replaying = true;
    } else if (levels->AreWavesFinished(levelIndex)) {
        // Off before the first frame, so the buttons never get waves.
        SetEnabled(false);
        GetEngine().Instantiate(wavesLevelsCompletedPanelPrefab);
    } else {
        level = levels->GetWavesLevel(levelIndex);
    }
    _waveType = Extensions::RandomEnum<::WaveType>(GetEngine().Random());
    RODO::TryOpenRODOPanel();
}

void WavesGameController::OnStart() {
    if (!playsLevel) {
        return;
    }
    for (std::size_t i = 0; i < wavesButtons.size(); ++i) {
        if (i < level.waves.size()) {
            wavesButtons[i]->SetWave(level.waves[i]);
        } else {
            wavesButtons[i]->Object().SetActive(false);
        }
    }
    correctWaveDrawer->SetWave(level.answer);
    mainWaveDrawer->SetWave(::Wave(level.answer.Length()));
    startTime = platform::Time::SinceStart();
    onLevelLoaded.Raise(levelIndex);
}

void WavesGameController::OnWaveActivated(WaveButton& waveButton) {
    if (std::find(activeWaves.begin(), activeWaves.end(), &waveButton) != activeWaves.end()) {
        return;
    }
    activeWaves.emplace_back(waveButton);
    activeWaveButton = waveButton;
    AfterChange();
    onActiveWaveChanged.Raise(waveButton);
}

void WavesGameController::OnWaveDeactivated(WaveButton& waveButton) {
    std::erase(activeWaves, platform::Ref<WaveButton>(waveButton));
    AfterChange();
}

void WavesGameController::OnWaveRevealed(WaveButton& waveButton) {
    // Level records are solved at offset 0; a correct wave locked while shifted could never be
    // brought back.
    const bool active =
        std::find(activeWaves.begin(), activeWaves.end(), &waveButton) != activeWaves.end();
    const bool settled = active && waveButton.Offset() == 0;
    if (!active) {
        activeWaves.emplace_back(waveButton);
    }
    waveButton.SetOffset(0);
    activeWaveButton = waveButton;
    if (settled) {
        // The sum already holds the wave where it belongs.
        onWavesChanged.Raise();
    } else {
        AfterChange();
    }
    onActiveWaveChanged.Raise(waveButton);
}

void WavesGameController::OnWaveOffsetChanged(float value) {
    if (!activeWaveButton || levelCompleted) {
        return;
    }
    const double amount = value;
    if (!(amount > -2147483649.0 && amount < 2147483648.0)) {
        throw platform::ArgumentOutOfRangeError("An offset of " + platform::FloatToText(value) +
                                                " samples does not fit in 32 bits");
    }
    activeWaveButton->SetOffset(static_cast<std::int32_t>(amount));
    AfterChange();
}

void WavesGameController::OnHintRequest() {
    if (!levelCompleted && hintController->RequestHint(level)) {
        ++hintsUsed;
    }
}

void WavesGameController::RefreshWave() {
    answerWave = ::Wave(level.answer.Length());
    for (const platform::Ref<WaveButton>& button : activeWaves) {
        answerWave = answerWave.Add(button->Wave());
    }
    answerWave.Clamp(answerWaveBounds.x, answerWaveBounds.y);
    mainWaveLerp->Lerp(mainWaveDrawer->Wave(), answerWave, kMorphSpeed, *mainWaveDrawer);
}

float WavesGameController::SecondsTaken() const {
    return solvedTime.value_or(platform::Time::SinceStart()) - startTime;
}

void WavesGameController::ShowLevel(const WavesLevel& shown) {
    level = shown;
    activeWaves.clear();
    activeWaveButton = nullptr;
}

void WavesGameController::AfterChange() {
    RefreshWave();
    TestCompletion();
    onWavesChanged.Raise();
}

void WavesGameController::TestCompletion() {
    // Any combination that reaches the target counts, but only once.
    if (!playsLevel || levelCompleted || !answerWave.Equals(level.answer)) {
        return;
    }
    solvedTime = platform::Time::SinceStart();
    StartTask(OnLevelCompleted());
    levelCompleted = true;
    ScreenEventsSystem* screenEvents = ScreenEventsSystem::current();
    if (!screenEvents) {
        throw platform::NullReferenceError("The puzzle scene has no ScreenEventsSystem to block");
    }
    screenEvents->isActive = false;
}
