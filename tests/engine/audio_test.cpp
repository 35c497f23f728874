/*
 * Covers clip lengths, mixer gain and the way sources start voices. A source hands each one-shot
 * to the audio backend, where it becomes a voice that lasts as long as its clip; its gain combines
 * the source's volume, the shot's own scale and the output mixer. The source tests read those
 * voices back from the headless backend, which lists both the ones playing and all that were
 * started. Time moves only when a test steps the engine.
 */
#include "platform/audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/headless/headless_audio.h"
#include "platform/engine.h"
#include "platform/errors.h"

namespace audio_test {

using platform::AudioClip;
using platform::AudioMixer;
using platform::AudioSource;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(AudioClip, LengthComesFromTheSamplesOrIsGiven) {
    // Length is samples / channels / rate: 22050 / 44100 = 0.5 seconds, and in stereo 8000 / 2 /
    // 8000 = 0.5.
    EXPECT_FLOAT_EQ(AudioClip("tick", std::vector<float>(22050), 44100).Length(), 0.5f);
    EXPECT_FLOAT_EQ(AudioClip("stereo", std::vector<float>(8000), 8000, 2).Length(), 0.5f);
    const AudioClip placeholder("chime", 1.25f);
    EXPECT_FLOAT_EQ(placeholder.Length(), 1.25f);
    EXPECT_THAT(placeholder.Samples(), IsEmpty());

    // Refused are a rate or channel count of zero, samples that do not divide evenly among the
    // channels (three for two), and a given length that is negative or not a number.
    EXPECT_THROW(AudioClip("a", {0.0f}, 0), platform::ArgumentError);
    EXPECT_THROW(AudioClip("a", {0.0f}, 44100, 0), platform::ArgumentError);
    EXPECT_THROW(AudioClip("a", {0.0f, 0.0f, 0.0f}, 44100, 2), platform::ArgumentError);
    EXPECT_THROW(AudioClip("a", -1.0f), platform::ArgumentError);
    EXPECT_THROW(AudioClip("a", std::numeric_limits<float>::quiet_NaN()), platform::ArgumentError);
}

TEST(AudioMixer, OnlyExposedParametersChangeAndTheirStagesAddUp) {
    AudioMixer mixer("Master");
    mixer.Expose("Volume");
    EXPECT_FLOAT_EQ(mixer.Gain(), 1);

    EXPECT_FALSE(mixer.SetFloat("volume", -80));
    EXPECT_FALSE(mixer.SetFloat("Music", -80));
    EXPECT_EQ(mixer.GetFloat("Music"), std::nullopt);
    EXPECT_EQ(mixer.GetFloat("Volume"), 0.0f);

    // Decibels become a factor by 10^(dB / 20), so -20 gives 0.1. The second parameter adds
    // another -20, and -40 gives 0.01.
    EXPECT_TRUE(mixer.SetFloat("Volume", -20));
    EXPECT_EQ(mixer.GetFloat("Volume"), -20.0f);
    EXPECT_NEAR(mixer.Gain(), 0.1f, 1e-6f);
    mixer.Expose("Music", -20);
    EXPECT_NEAR(mixer.Gain(), 0.01f, 1e-7f);

    // -60 and -20 add up to -80, where the gain is exactly 0 and not merely small; -79 is still
    // audible.
    EXPECT_TRUE(mixer.SetFloat("Volume", -60));
    EXPECT_EQ(mixer.Gain(), 0) << "-80 dB in all is silence";
    EXPECT_TRUE(mixer.SetFloat("Volume", -59));
    EXPECT_GT(mixer.Gain(), 0);
}

class AudioSourceTest : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    std::shared_ptr<AudioMixer> mixer = [] {
        auto made = std::make_shared<AudioMixer>("Master");
        made->Expose("Volume");
        return made;
    }();
    std::shared_ptr<const AudioClip> second = std::make_shared<AudioClip>("second", 1.0f);
    std::shared_ptr<const AudioClip> click = std::make_shared<AudioClip>("click", 0.25f);

    AudioSource& Source(const char* name) {
        auto& source = engine.CreateObject(name).AddComponent<AudioSource>();
        source.output = mixer;
        return source;
    }

    // The cast to a reference throws if another backend is installed, so a wrong setup fails here
    // instead of giving empty lists.
    static const platform::HeadlessAudio& Headless() {
        return dynamic_cast<const platform::HeadlessAudio&>(platform::Audio::Backend());
    }

    static std::vector<std::string> Playing() {
        std::vector<std::string> playing;
        for (const platform::Voice* voice : Headless().Playing()) {
            playing.push_back(voice->sourceName + ":" + voice->clip->Name());
        }
        return playing;
    }
};

TEST_F(AudioSourceTest, OneShotsStartAtOnceAndOverlap) {
    AudioSource& source = Source("Player");
    engine.Step(0.1f);
    source.PlayOneShot(second);
    engine.Step(0.1f);
    source.PlayOneShot(click, 0.5f);
    EXPECT_THAT(Playing(), ElementsAre("Player:second", "Player:click"));

    // The clock is now at 0.5. The click ran from 0.2 to 0.45 and is over, while the other runs
    // from 0.1 to 1.1 and ends within the next step, at 1.2.
    engine.Step(0.3f);
    EXPECT_THAT(Playing(), ElementsAre("Player:second"));
    engine.Step(0.7f);
    EXPECT_THAT(Playing(), IsEmpty());

    // Voices that have ended stay in this list, so their start can still be checked.
    const auto& started = Headless().Started();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].startFrame, 1u);
    EXPECT_NEAR(started[0].startTime, 0.1, 1e-6);
    EXPECT_EQ(started[1].startFrame, 2u);
    EXPECT_NEAR(started[1].startTime, 0.2, 1e-6);
    EXPECT_EQ(started[1].source, &source);
    EXPECT_FLOAT_EQ(started[1].Gain(), 0.5f);
}

TEST_F(AudioSourceTest, GainFollowsTheMixerWhilePlaying) {
    AudioSource& source = Source("Player");
    source.volume = 0.8f;
    source.PlayOneShot(second);
    const platform::Voice& voice = Headless().Started().at(0);
    EXPECT_FLOAT_EQ(voice.Gain(), 0.8f);
    // The voice is already playing, yet its gain drops to 0: it is worked out from the mixer when
    // asked, not fixed at the start.
    mixer->SetFloat("Volume", AudioMixer::kSilenceDecibels);
    EXPECT_EQ(voice.Gain(), 0);
    source.output = nullptr;
    source.PlayOneShot(second);
    EXPECT_FLOAT_EQ(Headless().Started().at(1).Gain(), 0.8f) << "straight to the device";
}

TEST_F(AudioSourceTest, AnInactiveSourcePlaysNothingAndSaysSo) {
    AudioSource& source = Source("Muted");
    source.Object().SetActive(false);
    source.PlayOneShot(click);
    // The object is active again before the component is disabled, so each of the two shots is
    // stopped by one cause alone.
    source.Object().SetActive(true);
    source.SetEnabled(false);
    source.PlayOneShot(click);

    EXPECT_THAT(Headless().Started(), IsEmpty());
    const auto& log = engine.Log().Entries();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_THAT(log[0].text, HasSubstr("\"Muted\" is not active and enabled"));
    // The source is still disabled here, so a null clip throws even where a valid one would only
    // be logged.
    EXPECT_THROW(source.PlayOneShot(nullptr), platform::ArgumentError);
}

}  // namespace audio_test
