/*
 * Feeds an SDL audio device from a voice mixer. SDL calls Fill on its own thread while the game
 * calls Start and Refresh, so both of these take the device lock around the mixer. They note under
 * the lock whether voices are left, and resume or pause the device after releasing it.
 */
#include "engine/sdl/sdl_audio.h"

#include <span>
#include <string>

#include "platform/errors.h"

namespace platform::sdl {

namespace {
// About 12 ms a buffer: short enough that a tap is heard with it.
constexpr Uint16 kBufferFrames = 512;

// Holds off the audio callback for as long as it lives; not copyable, since a copy would unlock
// twice.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};
}  // namespace

SdlAudio::SdlAudio() {
    SDL_AudioSpec wanted{};
    wanted.freq = kOutputRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudio::Fill;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        throw InvalidOperationError(std::string("Cannot open the sound device: ") + SDL_GetError());
    }
}

SdlAudio::~SdlAudio() {
    // Closing ends the callbacks before mixer_, which they use, is destroyed.
    SDL_CloseAudioDevice(device_);
}

void SdlAudio::Start(Voice voice) {
    bool sounding = false;
    {
        const DeviceLock lock(device_);
        mixer_.Start(std::move(voice));
        sounding = mixer_.Count() > 0;
    }
    if (sounding) {
        SDL_PauseAudioDevice(device_, 0);
    }
}

void SdlAudio::Refresh() {
    bool silent = false;
    {
        const DeviceLock lock(device_);
        mixer_.Refresh();
        silent = mixer_.Count() == 0;
    }
    if (silent && Playing()) {
        SDL_PauseAudioDevice(device_, 1);
    }
}

bool SdlAudio::Playing() const {
    return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING;
}

void SdlAudio::Fill(void* self, Uint8* stream, int length) {
    auto* samples = reinterpret_cast<float*>(stream);
    // SDL gives the length in bytes: a buffer of 512 mono frames is 2048 bytes, so 512 floats. SDL
    // already holds the device lock during the callback.
    static_cast<SdlAudio*>(self)->mixer_.Mix(
        std::span<float>(samples, static_cast<std::size_t>(length) / sizeof(float)));
}

}  // namespace platform::sdl
