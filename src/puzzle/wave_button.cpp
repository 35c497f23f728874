/*
 * Runs one wave tile, keeping its sprites in step with its on and lock state. That state lives in
 * the controller's board once the tile has a seat there, and until then in a board of its own,
 * where it uses slot 0. Switching on or off and hints go through the controller when there is one,
 * so that it learns of each change; a tap cannot do without it and throws.
 */
#include "puzzle/wave_button.h"

#include <string>

#include "platform/engine.h"
#include "platform/errors.h"
#include "presentation/screen_button.h"
#include "puzzle/waves_game_controller.h"
#include "shell/audio_manager.h"
#include "shell/game.h"

namespace {
// A removed wave's hint mark: the picture at half opacity.
constexpr platform::Rgba kRemovedClueColour{1, 1, 1, 0.5f};
constexpr float kRefusalSeconds = 0.25f;
// A refusal is felt as a tick; a solve (level_completion.cpp) lasts longer.
constexpr std::int32_t kRefusalVibrationMilliseconds = 30;
}  // namespace

void WaveButton::OnCreate() {
    clueSprite->SetEnabled(false);
    bordersSprite->SetEnabled(false);
    if (buttonSprite) {
        // Remembered once here, because during a refusal flash the sprite no longer holds its own
        // colour.
        tileColour_ = buttonSprite->color;
    }
}

void WaveButton::OnStart() {
    UpdateVisuals();
}

// Copies nothing over from the tile's own board, so a wave or offset set before this call is no
// longer seen after it.
void WaveButton::TakeSeat(WavesGameController& controller, std::int32_t seat) {
    controller_ = controller;
    seat_ = seat;
}

const Board& WaveButton::Seated() const {
    return controller_ ? controller_->board : own_;
}

Board& WaveButton::Seated() {
    return controller_ ? controller_->board : own_;
}

void WaveButton::SetWave(const ::Wave& wave) {
    Seated().SetWave(Seat(), wave);
    drawer->SetWave(wave);
}

// Changes the board only; unlike SetWave, it does not touch the drawer.
void WaveButton::SetOffset(std::int32_t value) {
    Seated().SetOffset(Seat(), value);
}

void WaveButton::OnButtonSelected() {
    // Read before the controller is told, since its handling changes the state that picks the
    // branch and the sound.
    const bool wasOn = IsOn();
    WavesGameController* controller = Controller();
    if (!controller) {
        throw platform::NullReferenceError("The wave button \"" + Object().Name() +
                                           "\" belongs to no game controller");
    }
    // The controller first: a solving tap starts the completion sound before this one.
    if (wasOn) {
        controller->OnWaveDeactivated(*this);
        Game::AudioManager()->Play(deselectionAudio);
    } else {
        controller->OnWaveActivated(*this);
        Game::AudioManager()->Play(selectionAudio);
    }
    UpdateVisuals();
}

void WaveButton::OnTapRefused() {
    Game::AudioManager()->Play(refusedAudio);
    Game::AudioManager()->Vibrate(kRefusalVibrationMilliseconds);
    if (buttonSprite) {
        // Without this, the end of an earlier flash would cut the new one short: with refusals at
        // 0 and 0.2 seconds, the first would restore the colour at 0.25, only 0.05 seconds into
        // the second.
        StopTask(refusal_);
        refusal_ = StartTask(FlashRefusal());
    }
}

platform::Task WaveButton::FlashRefusal() {
    buttonSprite->color = refusedColour;
    co_await platform::WaitSeconds(kRefusalSeconds);
    buttonSprite->color = tileColour_;
}

// Switches the wave on as a tap would, but without a sound, and works without a controller too.
void WaveButton::EnableButton() {
    if (WavesGameController* controller = Controller()) {
        controller->OnWaveActivated(*this);
    } else {
        own_.SwitchOn(0);
    }
    UpdateVisuals();
}

void WaveButton::DisableButton() {
    if (WavesGameController* controller = Controller()) {
        controller->OnWaveDeactivated(*this);
    } else {
        own_.SwitchOff(0);
    }
    UpdateVisuals();
}

void WaveButton::UnlockByClue() {
    // Shown locked first, so that what the controller tells others already shows the hint.
    LockByClue();
    if (WavesGameController* controller = Controller()) {
        controller->OnWaveRevealed(*this);
    } else {
        own_.SwitchOn(0);
        // A revealed wave belongs at offset 0, so the tile's own board is set to that as well as
        // switched on.
        own_.SetOffset(0, 0);
    }
}

void WaveButton::DisabledByClue() {
    // Tints the mark before LockByClue shows it; a revealed wave keeps the sprite's own colour,
    // which tells the two kinds of hint apart.
    clueSprite->color = kRemovedClueColour;
    LockByClue();
    if (WavesGameController* controller = Controller()) {
        controller->OnWaveDeactivated(*this);
    } else {
        own_.SwitchOff(0);
    }
}

// Shared by both kinds of hint. The hint mark takes the place of the border, and as neither caller
// runs UpdateVisuals afterwards, the border stays hidden even on a wave that is on.
void WaveButton::LockByClue() {
    Seated().Lock(Seat());
    clueSprite->SetEnabled(true);
    bordersSprite->SetEnabled(false);
    auto* screenButton = GetComponent<ScreenButton>();
    if (!screenButton) {
        throw platform::NullReferenceError("The wave button \"" + Object().Name() +
                                           "\" has no ScreenButton to lock");
    }
    screenButton->SetInteractable(false);
}

// Looks up only what is still null, so references already assigned are kept.
void WaveButton::FillUnsetReferences() {
    if (!drawer) {
        drawer = Object().GetComponentInChildren<WaveDrawer>();
    }
    if (!buttonSprite) {
        buttonSprite = GetComponent<platform::SpriteRenderer>();
    }
    if (!waveLine) {
        waveLine = Object().GetComponentInChildren<platform::LineRenderer>();
    }
}

void WaveButton::UpdateVisuals() {
    bordersSprite->SetEnabled(IsOn());
}
