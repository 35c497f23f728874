/*
 * Checks that the sound switch, the audio manager, the mixer and the saved preferences agree,
 * within one run and across a restart. Flipping a toggle calls AudioButton::ToggleAudio, and the
 * tests then look for the new state in the manager, the mixer volume, the stored file, the gain of
 * a played click and the icons of the other switches. MinimalServices supplies the engine, the
 * mixer and the data folder, and its Restart begins a new run on the same folder. A new switch
 * needs one engine step before it shows and stores the state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/headless/headless_audio.h"
#include "minimal_services.h"
#include "shell/audio_button.h"
#include "shell/play_audio.h"

namespace audio_switch_test {

using platform::SceneObject;
using ::testing::Contains;
using ::testing::HasSubstr;

class AudioSwitchTest : public MinimalServices {
  protected:
    // The tests compare icons by pointer, so these two objects must be the very ones the switches
    // are given.
    std::shared_ptr<const platform::Sprite> on = std::make_shared<platform::Sprite>("SoundOn");
    std::shared_ptr<const platform::Sprite> off = std::make_shared<platform::Sprite>("SoundOff");

    // A sound switch as a screen's template carries it, its toggle bound to the button.
    AudioButton& Switch() {
        const platform::Template sound("SoundSwitch", [this](SceneObject& root) {
            root.AddComponent<platform::Image>();
            auto& toggle = root.AddComponent<platform::Toggle>();
            auto& button = root.AddComponent<AudioButton>();
            button.activeSprite = on;
            button.inactiveSprite = off;
            // The handler keeps a reference to the button, which sits on the same scene object as
            // the toggle that calls it.
            toggle.onValueChanged.Add([&button](bool state) { button.ToggleAudio(state); });
        });
        return *engine.Instantiate(sound).GetComponent<AudioButton>();
    }

    static platform::Toggle& ToggleOf(const AudioButton& button) {
        return *button.GetComponent<platform::Toggle>();
    }
    static const platform::Sprite* IconOf(const AudioButton& button) {
        return button.GetComponent<platform::Image>()->sprite.get();
    }

    // The text "no file" stands for a missing file, which keeps that case apart from a file with
    // other contents.
    std::string StoredFile() const {
        return ReadBytes(data.Path() / UserPreferences::kFileName).value_or("no file");
    }

    // The gain of a click played now through a sound player on the screen.
    float ClickGain() {
        auto& player = engine.CreateObject("Click").AddComponent<PlayAudio>();
        player.clip = std::make_shared<platform::AudioClip>("click", 0.1f);
        player.Play();
        const auto& headless =
            dynamic_cast<const platform::HeadlessAudio&>(platform::Audio::Backend());
        // The entry started last belongs to the click just played, so Play must come before this
        // read. A muted click is expected in the list as well, with gain 0.
        return headless.Started().back().Gain();
    }
};

TEST_F(AudioSwitchTest, EverySwitchInViewShowsWhatAnotherSwitchDid) {
    AudioButton& first = Switch();
    AudioButton& second = Switch();
    // Both switches take up the current state in their first frame, so they need a step before one
    // of them is flipped.
    engine.Step(0.1f);

    ToggleOf(second).SetIsOn(false);
    EXPECT_FALSE(ToggleOf(first).IsOn());
    EXPECT_EQ(IconOf(first), off.get());
    EXPECT_FALSE(Game::AudioManager()->State());

    // A switch that is gone hears nothing more, and the others go on following.
    engine.Destroy(second.Object());
    engine.Step(0.1f);
    ToggleOf(first).SetIsOn(true);
    EXPECT_EQ(IconOf(first), on.get());
    EXPECT_TRUE(Game::AudioManager()->State());
}

TEST_F(AudioSwitchTest, ASwitchComingIntoViewStoresTheCurrentState) {
    AudioButton& button = Switch();
    EXPECT_EQ(StoredFile(), "no file") << "the state is applied before the first frame";
    // This step makes the switch write the state although nobody flipped it: there was no file
    // before, and afterwards it holds true. The mixer value 0 is the level with sound on, where a
    // muted game has -80.
    engine.Step(0.1f);

    EXPECT_TRUE(ToggleOf(button).IsOn());
    EXPECT_EQ(IconOf(button), on.get());
    EXPECT_THAT(StoredFile(), HasSubstr("\"audioEnabled\":true"));
    EXPECT_EQ(mixer->GetFloat("Volume"), 0.0f);
}

TEST_F(AudioSwitchTest, SwitchingOffSilencesTheMixerAndIsRememberedNextRun) {
    AudioButton& button = Switch();
    engine.Step(0.1f);
    ToggleOf(button).SetIsOn(false);

    EXPECT_FALSE(Game::AudioManager()->State());
    EXPECT_EQ(mixer->GetFloat("Volume"), -80.0f);
    EXPECT_EQ(IconOf(button), off.get());
    EXPECT_THAT(StoredFile(), HasSubstr("\"audioEnabled\":false"));
    EXPECT_EQ(ClickGain(), 0);

    // A switch opened later shows sound off.
    AudioButton& later = Switch();
    engine.Step(0.1f);
    EXPECT_FALSE(ToggleOf(later).IsOn());
    EXPECT_EQ(IconOf(later), off.get());

    // The player who muted the game starts muted, and the switch shows it.
    Restart();
    // The state and the gain are checked before a switch is made, so the muted start must come
    // from the stored file and not from a switch taking up the state.
    EXPECT_FALSE(Game::AudioManager()->State());
    EXPECT_EQ(mixer->GetFloat("Volume"), -80.0f);
    EXPECT_EQ(ClickGain(), 0);
    AudioButton& next = Switch();
    engine.Step(0.1f);
    EXPECT_FALSE(ToggleOf(next).IsOn());
    EXPECT_EQ(IconOf(next), off.get());
}

// No switch is opened in this test. A switch coming into view would write the file, and the
// restart would then recall a stored value instead of starting fresh.
TEST_F(AudioSwitchTest, ANewPlayerStartsWithSound) {
    EXPECT_TRUE(Game::AudioManager()->State());
    EXPECT_EQ(ClickGain(), 1);
    Restart();
    EXPECT_TRUE(Game::AudioManager()->State()) << "no file was written, so nothing is recalled";
}

// Only a file that recorded the switch decides: without the key, the game starts as a new
// player's does.
TEST_F(AudioSwitchTest, TheNextRunStartsAsTheFileRecordedTheSwitch) {
    const struct {
        const char* file;
        bool sound;
    } cases[] = {
        {R"({"wavesProgress":3,"hintPoints":5,"completedGames":3,"RODOAccepted":true})", true},
        {R"({"audioEnabled":false})", false},
        {R"({"audioEnabled":true})", true},
        {"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The file must be in place before Restart, because the state is recalled at the start of
        // a run. The gain is checked beside the state to show that the recalled value also reaches
        // the sounds.
        WriteBytes(data.Path() / UserPreferences::kFileName, c.file);
        Restart();
        EXPECT_EQ(Game::AudioManager()->State(), c.sound);
        EXPECT_EQ(ClickGain(), c.sound ? 1 : 0);
    }
}

TEST_F(AudioSwitchTest, TheSwitchShowsTheTrueStateWhenItsSaveFails) {
    // A data directory that is a file: no save can succeed.
    std::filesystem::remove_all(data.Path());
    WriteBytes(data.Path(), "not a directory");
    // The save in the switch's first frame fails too, and the icon must still show that sound is
    // on.
    AudioButton& button = Switch();
    engine.Step(0.1f);
    EXPECT_EQ(IconOf(button), on.get());

    ToggleOf(button).SetIsOn(false);
    EXPECT_FALSE(Game::AudioManager()->State());
    EXPECT_EQ(IconOf(button), off.get());
    EXPECT_EQ(ClickGain(), 0);
    // Still following: another switch's change shows here too.
    AudioButton& other = Switch();
    engine.Step(0.1f);
    // The new switch came up showing sound off, so this is a real change. Its failed save must not
    // keep the first switch from hearing of it.
    ToggleOf(other).SetIsOn(true);
    EXPECT_TRUE(ToggleOf(button).IsOn());
    EXPECT_EQ(IconOf(button), on.get());
    EXPECT_THAT(engine.Log().Lines(platform::LogLevel::Warning),
                Contains(HasSubstr("The sound switch could not be saved")));
}

}  // namespace audio_switch_test
