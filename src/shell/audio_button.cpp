/*
 * Ties one toggle and its icon to the app-wide sound state. A change made here goes out through
 * SetState; a change reported by the manager comes back through ShowState, which sets the toggle
 * without notifying, so it is not applied a second time.
 */
#include "shell/audio_button.h"

#include "shell/audio_manager.h"
#include "shell/game.h"

void AudioButton::OnCreate() {
    audioSprite = GetComponent<platform::Image>();
    toggle = GetComponent<platform::Toggle>();
}

void AudioButton::OnStart() {
    manager = Game::AudioManager();
    const bool enabled = manager->State();
    toggle->SetIsOn(enabled);
    SetState(enabled);
    // Added after the SetState above, so that call's event does not come back to this button.
    stateListener = manager->onStateChanged.Add(
        [self = platform::Ref<AudioButton>(*this)](bool state) { self->ShowState(state); });
}

void AudioButton::OnDestroy() {
    // Still null when the button is destroyed before OnStart ran.
    if (manager) {
        manager->onStateChanged.Remove(stateListener);
    }
}

void AudioButton::SetState(bool state) {
    Game::AudioManager()->SetState(state);
    ShowIcon(state);
}

void AudioButton::ShowState(bool state) {
    toggle->SetIsOnWithoutNotify(state);
    ShowIcon(state);
}

void AudioButton::ShowIcon(bool state) {
    audioSprite->sprite = state ? activeSprite : inactiveSprite;
    if (offMark) {
        offMark->SetActive(!state);
    }
}
