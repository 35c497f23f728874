/*
 * Runs the pool of players and the sound switch. Creation fills the pool and then adopts the saved
 * switch state; afterwards Play rotates through the pool, while SetState passes a new state to the
 * preferences, the mixer, the listeners and finally the disk. The flag _isEnabled gates Vibrate
 * directly, but Play ignores it: clips still start while sound is off and are silenced by the
 * mixer level.
 */
#include "shell/audio_manager.h"

#include <string>
#include <string_view>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "shell/game.h"
#include "shell/user_preferences.h"

namespace {
std::string PlayerName(std::int32_t id) {
    std::string name = AudioManager::AUDIO_PLAYER_NAME;
    constexpr std::string_view kPlaceholder = "{0}";
    // Id 3 gives "AudioPlayer_3". The constant must keep its placeholder: without it find returns
    // npos and replace throws.
    name.replace(name.find(kPlaceholder), kPlaceholder.size(), std::to_string(id));
    return name;
}
}  // namespace

void AudioManager::OnCreate() {
    for (std::int32_t id = 0; id < sources; ++id) {
        SpawnAudioPlayer(id);
    }
    // A player who muted the game starts muted; a new player, or a file that never recorded
    // the switch, starts with sound.
    const platform::Ref<::UserPreferences> preferences = Game::UserPreferences();
    // Without preferences or a saved state the default, on, stands and the mixer is left
    // untouched.
    if (preferences && preferences->AudioStateSaved()) {
        _isEnabled = preferences->PlayerData().audioEnabled;
        if (mixer) {
            mixer->SetFloat(MIXER_VOLUME_KEY, MixerValue(_isEnabled));
        }
    }
}

void AudioManager::SpawnAudioPlayer(std::int32_t id) {
    platform::SceneObject& player = GetEngine().Instantiate(audioSourcePrefab, &Object());
    player.SetLocalPosition({0, 0, 0});
    player.SetName(PlayerName(id));
    auto* source = player.GetComponent<platform::AudioSource>();
    if (!source) {
        throw platform::NullReferenceError("The audio source template \"" +
                                           audioSourcePrefab.Name() + "\" has no AudioSource");
    }
    audioSources.emplace_back(source);
}

void AudioManager::Play(const std::shared_ptr<const platform::AudioClip>& audio) {
    if (!audio) {
        return;
    }
    if (audioSources.empty()) {
        throw platform::InvalidOperationError("The audio manager has no players");
    }
    const platform::Ref<platform::AudioSource>& source = audioSources[_nextSource];
    // With 3 players the index runs 0, 1, 2, 0. The empty check above also keeps this modulo from
    // dividing by zero.
    _nextSource = (_nextSource + 1) % audioSources.size();
    source->PlayOneShot(audio);
}

void AudioManager::Vibrate(std::int32_t milliseconds) const {
    if (_isEnabled) {
        platform::Device::Vibrate(milliseconds);
    }
}

void AudioManager::SetState(bool value) {
    // Set before the event is raised, so a listener that reads State() sees the new value.
    _isEnabled = value;
    Game::UserPreferences()->PlayerData().audioEnabled = value;
    if (!mixer) {
        throw platform::NullReferenceError("The audio manager has no mixer");
    }
    mixer->SetFloat(MIXER_VOLUME_KEY, MixerValue(value));
    onStateChanged.Raise(value);
    // The switch works even when the disk does not; the choice is written by the next good save.
    Game::UserPreferences()->TrySave("The sound switch");
}

float AudioManager::MixerValue(bool isEnabled) {
    return isEnabled ? 0.0f : platform::AudioMixer::kSilenceDecibels;
}
