#pragma once

#include <SDL.h>

#include "engine/sdl/voice_mixer.h"
#include "platform/audio_backend.h"

namespace platform::sdl {

// The sound device: plays the voices that sources start, mixed as VoiceMixer mixes them, on
// SDL's default output. The device is paused while no voice sounds, so a silent game costs the
// sound thread nothing; a voice started wakes it for the next buffer.
class SdlAudio final : public AudioBackend {
  public:
    static constexpr int kOutputRate = 44100;

    // Opens the device, paused. Throws InvalidOperationError with SDL's reason when it cannot;
    // the audio subsystem must be initialised.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Adds the voice and lets the device play.
    void Start(Voice voice) override;
    // Once a frame, after the game has run: applies the mixers' levels, forgets ended voices,
    // and pauses the device once none is left.
    void Refresh();
    // Whether the device is playing (a voice sounds) rather than paused.
    bool Playing() const;

  private:
    static void Fill(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    VoiceMixer mixer_{kOutputRate};
};

}  // namespace platform::sdl
