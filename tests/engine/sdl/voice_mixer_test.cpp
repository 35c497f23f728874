// What the sound device hears: one-shots from sources, levelled by their mixer's decibels.
#include "engine/sdl/voice_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/headless/headless_audio.h"
#include "platform/engine.h"

using platform::sdl::VoiceMixer;

namespace {

// Each test gets its own engine, mixer, recorder and device mixer. Members are built in
// declaration order, so the recorder becomes the audio backend once the engine exists and before a
// test plays anything. A sound goes from a source to the recorder, from there into `voices`, and
// is heard only when `Mix` fills a buffer.
class VoiceMixing : public ::testing::Test {
  protected:
    // The tests set the level through this name with `SetFloat`, so it is exposed before they run.
    VoiceMixing() { mixer->Expose("Volume"); }

    // A source playing into the mixer, as the audio manager's players do.
    platform::AudioSource& Source(float volume = 1) {
        auto& source = engine.CreateObject("AudioPlayer").AddComponent<platform::AudioSource>();
        source.output = mixer;
        source.volume = volume;
        return source;
    }

    // Starts the clip on the source and hands the voice to the device's mixer.
    void Play(platform::AudioSource& source, std::shared_ptr<const platform::AudioClip> clip) {
        source.PlayOneShot(std::move(clip));
        // The recorder's newest entry is the one-shot started on the line above. Another sound
        // started in between would be handed over instead.
        voices.Start(recorder->Started().back());
    }

    std::vector<float> Mix(std::size_t frames) {
        // The buffer starts at 9, so a mixer that added to old contents or left frames unwritten
        // would show up as a wrong sample, even where silence is expected.
        std::vector<float> out(frames, 9.0f);
        voices.Mix(out);
        return out;
    }

    // The default rate equals that of the device mixer, so one clip frame gives one output frame
    // and a flat value needs no interpolation.
    static std::shared_ptr<const platform::AudioClip> Constant(float value, std::size_t frames,
                                                               int rate = 44100) {
        return std::make_shared<platform::AudioClip>("Constant", std::vector<float>(frames, value),
                                                     rate);
    }

    platform::Engine engine{{.seed = 1, .echoLog = false}};
    std::shared_ptr<platform::AudioMixer> mixer = std::make_shared<platform::AudioMixer>("Mixer");
    std::shared_ptr<platform::HeadlessAudio> recorder = [] {
        auto audio = std::make_shared<platform::HeadlessAudio>();
        platform::Audio::SetBackend(audio);
        return audio;
    }();
    VoiceMixer voices{44100};
};

TEST_F(VoiceMixing, TheMixersDecibelsScaleWhatItsSourcesPlay) {
    struct Case {
        float decibels;
        float gain;
    };
    // The gain is 10^(dB/20), so -20 gives 0.1 and 6 gives about 1.995. At -80 the formula would
    // still give 0.0001; the expected 0 demands true silence there.
    const Case cases[] = {{0, 1}, {-6, 0.501187f}, {-20, 0.1f}, {6, 1.995262f}, {-80, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decibels);
        mixer->SetFloat("Volume", c.decibels);
        // A new mixer for each case, because only 32 of the clip's 64 frames are mixed and the
        // rest would otherwise sound in the next case.
        VoiceMixer fresh(44100);
        auto& source = Source(0.8f);
        source.PlayOneShot(Constant(0.25f, 64));
        fresh.Start(recorder->Started().back());
        std::vector<float> out(32);
        fresh.Mix(out);
        for (const float sample : out) {
            // The loudest case is 0.25 × 0.8 × 1.995, about 0.4, which stays below the limiter's
            // knee at 0.75.
            EXPECT_NEAR(sample, 0.25f * 0.8f * c.gain, 1e-6f);
        }
    }
}

TEST_F(VoiceMixing, SilencingTheMixerMutesWhatIsAlreadyPlaying) {
    // The clip outlasts the three mixes of 100 frames, so the final zeros come from the mixer's
    // level and not from the clip's end.
    Play(Source(), Constant(0.5f, 1000));
    EXPECT_NEAR(Mix(100).back(), 0.5f, 1e-6f);
    mixer->SetFloat("Volume", platform::AudioMixer::kSilenceDecibels);
    // The level reaches the device once a frame.
    EXPECT_NEAR(Mix(100).back(), 0.5f, 1e-6f);
    voices.Refresh();
    for (const float sample : Mix(100)) {
        EXPECT_EQ(sample, 0);
    }
}

TEST_F(VoiceMixing, OverlappingOneShotsAddUpAndLoudSumsAreLimited) {
    auto& source = Source();
    Play(source, Constant(0.375f, 100));
    Play(source, Constant(0.25f, 50));
    // Both voices sound for the first 50 frames, 0.375 + 0.25 = 0.625; by frame 80 the shorter one
    // has ended.
    const std::vector<float> first = Mix(100);
    EXPECT_NEAR(first[0], 0.625f, 1e-6f);
    EXPECT_NEAR(first[80], 0.375f, 1e-6f);
    // The earlier voices are used up after 100 frames, so these two sum to 1.5, which the limiter
    // must bring under 1.
    Play(source, Constant(0.75f, 100));
    Play(source, Constant(0.75f, 100));
    const float loud = Mix(10).front();
    EXPECT_GT(loud, 0.95f);
    EXPECT_LT(loud, 1.0f);
}

TEST(VoiceLimit, PassesQuietSamplesAndBendsLoudOnesSmoothlyBelowFullScale) {
    for (const float quiet : {0.0f, 0.3f, -0.5f, 0.75f, -0.75f}) {
        EXPECT_EQ(VoiceMixer::Limit(quiet), quiet);
    }
    // Starting from the knee's own value makes the first step also check that the bend does not
    // begin with a drop.
    float previous = VoiceMixer::Limit(0.75f);
    for (float sample = 0.76f; sample < 8; sample += 0.01f) {
        const float limited = VoiceMixer::Limit(sample);
        // Far above full scale the bend reaches 1 in float; below 2 it still rises.
        if (sample < 2) {
            EXPECT_GT(limited, previous) << sample;
            EXPECT_LT(limited, 1.0f) << sample;
        }
        EXPECT_GE(limited, previous) << sample;
        EXPECT_LE(limited, 1.0f) << sample;
        EXPECT_EQ(VoiceMixer::Limit(-sample), -limited) << sample;
        previous = limited;
    }
    // No kink at the knee: just above it the slope is still about 1.
    EXPECT_NEAR((VoiceMixer::Limit(0.7501f) - 0.75f) / 0.0001f, 1.0f, 0.01f);
}

TEST_F(VoiceMixing, ClipsPlayAtTheirOwnRateAndEndedVoicesAreDropped) {
    // 100 frames at 22.05 kHz last 200 output frames; between samples the output interpolates.
    // The ramp stays below the limiter's knee.
    std::vector<float> ramp(100);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<float>(i) / 200;
    }
    Play(Source(), std::make_shared<platform::AudioClip>("Ramp", ramp, 22050));
    const std::vector<float> out = Mix(300);
    // Output frame n reads clip position n / 2: frame 20 reads sample 10, or 0.05, and frame 21
    // falls half way between 0.05 and 0.055.
    EXPECT_NEAR(out[20], 0.05f, 1e-6f);
    EXPECT_NEAR(out[21], 0.0525f, 1e-6f);
    EXPECT_NEAR(out[196], 0.49f, 1e-6f);
    EXPECT_EQ(out[200], 0);
    // Mixing past the end only gives silence; the voice is counted until `Refresh` drops it.
    EXPECT_EQ(voices.Count(), 1u);
    voices.Refresh();
    EXPECT_EQ(voices.Count(), 0u);
}

TEST_F(VoiceMixing, StereoClipsAreHeardAsTheAverageOfTheirChannels) {
    // Samples are interleaved, so this is two frames of 0.5 and 0.25, each averaging 0.375.
    Play(Source(), std::make_shared<platform::AudioClip>(
                       "Stereo", std::vector<float>{0.5f, 0.25f, 0.5f, 0.25f}, 44100, 2));
    EXPECT_NEAR(Mix(1)[0], 0.375f, 1e-6f);
}

}  // namespace
