#pragma once

#include <SDL.h>

#include "platform/audio_backend.h"
#include "voice_mixer.h"

namespace platform::sdl {

// The sound device: plays the voices that sources start, mixed as VoiceMixer mixes them, on
// SDL's default output.
class SdlAudio final : public AudioBackend {
  public:
    static constexpr int kOutputRate = 44100;

    // Opens and starts the device. Throws InvalidOperationError with SDL's reason when it cannot;
    // the audio subsystem must be initialised.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void Start(Voice voice) override;
    // Once a frame, after the game has run: applies the mixers' levels, forgets ended voices.
    void Refresh();

  private:
    static void Fill(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    VoiceMixer mixer_{kOutputRate};
};

}  // namespace platform::sdl
