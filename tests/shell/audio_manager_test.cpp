/*
 * Checks the pool of audio players a manager builds and the turns they take. Manager instantiates
 * a manager from a template that is handed a second template for the sources. Played clips reach
 * the headless audio backend, and PlayedBy reads the started voices back as "player:clip" strings,
 * whose order shows the turns.
 */
#include "shell/audio_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/headless_audio.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/errors.h"

namespace audio_manager_test {

using platform::AudioClip;
using platform::AudioSource;
using platform::SceneObject;
using platform::Template;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class AudioManagerTest : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    std::shared_ptr<platform::AudioMixer> mixer = std::make_shared<platform::AudioMixer>("Game");

    // The manager as its template builds it; the source template sits off the origin, which the
    // pool must not inherit.
    AudioManager& Manager(int sources, bool withSource = true) {
        Template source("AudioSource", [this, withSource](SceneObject& root) {
            root.SetLocalPosition({3, 4, 0});
            if (withSource) {
                root.AddComponent<AudioSource>().output = mixer;
            }
        });
        Template manager("audio_manager", [this, source, sources](SceneObject& root) {
            auto& audio = root.AddComponent<AudioManager>();
            // The fields are set while the template builds its object, because the pool is made
            // during Instantiate; setting them on the returned manager would come too late.
            audio.audioSourcePrefab = source;
            audio.sources = sources;
            audio.mixer = mixer;
        });
        return *engine.Instantiate(manager).GetComponent<AudioManager>();
    }

    static std::vector<std::string> PlayedBy() {
        std::vector<std::string> names;
        // The cast is to a reference, so a backend of another type throws std::bad_cast instead of
        // yielding null.
        const auto& headless =
            dynamic_cast<const platform::HeadlessAudio&>(platform::Audio::Backend());
        for (const platform::Voice& voice : headless.Started()) {
            names.push_back(voice.sourceName + ":" + voice.clip->Name());
        }
        return names;
    }
};

TEST_F(AudioManagerTest, ThePoolIsBuiltAtCreationUnderTheManager) {
    AudioManager& audio = Manager(3);
    const SceneObject& root = audio.Object();
    ASSERT_EQ(root.ChildCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(root.Child(i).Name(), "AudioPlayer_" + std::to_string(i));
        EXPECT_EQ(root.Child(i).LocalPosition(), (platform::Vec3{0, 0, 0}));
        EXPECT_NE(root.Child(i).GetComponent<AudioSource>(), nullptr);
    }
    EXPECT_TRUE(audio.State());
}

TEST_F(AudioManagerTest, PlayersTakeStrictTurnsAndOverlap) {
    AudioManager& audio = Manager(3);
    const auto select = std::make_shared<AudioClip>("select", 1.0f);
    const auto done = std::make_shared<AudioClip>("done", 1.0f);
    audio.Play(select);
    audio.Play(select);
    // Null uses up no turn: the next clip still goes to player 2. The turn then wraps to player 0,
    // although its one-second clip is still playing, as no frame has been stepped.
    audio.Play(nullptr);
    audio.Play(done);
    audio.Play(select);
    EXPECT_THAT(PlayedBy(), ElementsAre("AudioPlayer_0:select", "AudioPlayer_1:select",
                                        "AudioPlayer_2:done", "AudioPlayer_0:select"));
    const auto& headless = dynamic_cast<const platform::HeadlessAudio&>(platform::Audio::Backend());
    EXPECT_EQ(headless.Playing().size(), 4u) << "a busy player is not skipped";
}

TEST_F(AudioManagerTest, AnEmptyPoolCannotPlay) {
    AudioManager& audio = Manager(0);
    EXPECT_EQ(audio.Object().ChildCount(), 0u);
    // Null is accepted quietly even with no players; a real clip needs one and throws.
    audio.Play(nullptr);
    EXPECT_THROW(audio.Play(std::make_shared<AudioClip>("select", 1.0f)),
                 platform::InvalidOperationError);
    EXPECT_THAT(PlayedBy(), IsEmpty());
}

TEST_F(AudioManagerTest, ASourceTemplateWithoutASourceIsAnAuthoringError) {
    Manager(2, false);
    // The failure ends up in the log and is not thrown out of Instantiate. The log must be known
    // to have an entry before front() may be read.
    ASSERT_FALSE(engine.Log().Entries().empty());
    EXPECT_THAT(engine.Log().Entries().front().text,
                HasSubstr("The audio source template \"AudioSource\" has no AudioSource"));
}

}  // namespace audio_manager_test
