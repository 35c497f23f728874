#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/scene.h"

// The app-wide sound service: a fixed pool of sources that play clips strictly in turn, and
// the sound switch, which levels the mixer rather than stopping sources and also silences the
// device's vibrations. The switch starts as the player left it.
class AudioManager : public platform::Component {
  public:
    static constexpr const char* AUDIO_PLAYER_NAME = "AudioPlayer_{0}";
    static constexpr const char* MIXER_VOLUME_KEY = "Volume";

    // Editor-set. The template's root carries the AudioSource.
    platform::Template audioSourcePrefab;
    // Players in the pool, made at creation.
    std::int32_t sources = 0;
    // Carries the exposed parameter MIXER_VOLUME_KEY, in decibels.
    std::shared_ptr<platform::AudioMixer> mixer;

    // Plays the clip once on the next player in turn, overlapping what it still plays. No clip:
    // nothing happens and the turn stays. Throws InvalidOperationError on an empty pool.
    void Play(const std::shared_ptr<const platform::AudioClip>& audio);
    // A short vibration of the device where it has one (platform::Device::Vibrate), only while
    // sound is on: a player who wants quiet wants no buzz either.
    void Vibrate(std::int32_t milliseconds) const;
    // Switches sound on or off, stores the choice in the player data and saves it; a failed
    // save is only logged (UserPreferences::TrySave), so the switch always takes effect.
    void SetState(bool value);
    // Raised with the new state by SetState once the mixer follows it, before the save.
    platform::Event<bool> onStateChanged;
    // At creation, the state the player file holds; sound on without a readable file.
    bool State() const { return _isEnabled; }

  protected:
    void OnCreate() override;

  private:
    void SpawnAudioPlayer(std::int32_t id);
    static float MixerValue(bool isEnabled);

    // The pool as a ring: the player at _nextSource is the front of the queue. Taking a turn
    // moves the index instead of the players, so playing allocates nothing.
    std::vector<platform::Ref<platform::AudioSource>> audioSources;
    std::size_t _nextSource = 0;
    bool _isEnabled = true;
};
