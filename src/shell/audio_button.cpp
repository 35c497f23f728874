#include "shell/audio_button.h"

#include "shell/audio_manager.h"
#include "shell/game.h"

void AudioButton::OnCreate() {
    audioSprite = GetComponent<platform::Image>();
    toggle = GetComponent<platform::Toggle>();
}

void AudioButton::OnStart() {
    const bool enabled = Game::AudioManager()->State();
    toggle->SetIsOn(enabled);
    SetState(enabled);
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
}
