// The sound device rests while nothing sounds: paused until a voice starts, paused again once
// the voices have been played out.
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

class SdlAudioDevice : public ::testing::Test {
  protected:
    SdlAudioDevice() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ADD_FAILURE() << SDL_GetError();
        }
    }
    ~SdlAudioDevice() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

    static platform::Voice Tone(std::size_t frames) {
        platform::Voice voice;
        voice.clip = std::make_shared<platform::AudioClip>(
            "Tone", std::vector<float>(frames, 0.25f), platform::sdl::SdlAudio::kOutputRate);
        return voice;
    }

    // Refreshes once a frame until the device pauses, for at most `frames` frames of 1/60 s.
    static int FramesUntilPaused(platform::sdl::SdlAudio& audio, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            audio.Refresh();
            if (!audio.Playing()) {
                return frame;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        return frames;
    }
};

TEST_F(SdlAudioDevice, PlaysOnlyWhileAVoiceSounds) {
    platform::sdl::SdlAudio audio;
    EXPECT_FALSE(audio.Playing()) << "silent from the start";
    audio.Refresh();
    EXPECT_FALSE(audio.Playing());

    // A tenth of a second of sound: the device plays it out, then rests.
    audio.Start(Tone(platform::sdl::SdlAudio::kOutputRate / 10));
    EXPECT_TRUE(audio.Playing()) << "woken at once, not at the next frame";
    EXPECT_LT(FramesUntilPaused(audio, 300), 300) << "the voice never ended";

    audio.Start(Tone(platform::sdl::SdlAudio::kOutputRate / 10));
    EXPECT_TRUE(audio.Playing()) << "woken again by the next voice";
}

TEST_F(SdlAudioDevice, AClipWithNothingToHearLeavesTheDeviceResting) {
    platform::sdl::SdlAudio audio;
    platform::Voice placeholder;
    placeholder.clip = std::make_shared<platform::AudioClip>("Chime", 1.25f);
    audio.Start(placeholder);
    EXPECT_FALSE(audio.Playing());
}

}  // namespace
