/*
 * Checks when the puzzle screen makes the phone vibrate and for how long, reading the record that
 * the headless device backend keeps. Both tests open levels through the PuzzleScene fixture, tap
 * wave buttons and look at what the record gained. The record grows for as long as a test runs, so
 * a check either counts from a remembered size or relies on how many entries came before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/headless_device.h"
#include "platform/device.h"
#include "puzzle_scene.h"
#include "shell/audio_manager.h"

namespace puzzle_test {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

class Vibration : public PuzzleScene {
  protected:
    // The cast to a reference throws std::bad_cast when the backend is not the headless one, so a
    // wrong setup fails at once.
    static const std::vector<int>& Vibrations() {
        return dynamic_cast<const platform::HeadlessDevice&>(platform::Device::Backend())
            .Vibrations();
    }
};

// A solve and a refused tap are felt where the phone can vibrate; a taken tap is not, and the
// sound switch silences both.
TEST_F(Vibration, ASolveAndARefusedTapVibrateWhileSoundIsOn) {
    enum class Before { Nothing, FirstAnswerOn, HintOnWaveOne };
    struct Case {
        const char* name;
        bool firstLevelGuided;
        Before before;
        int tapped;
        bool vibrates;
    };
    const Case cases[] = {
        {"the solving tap", false, Before::FirstAnswerOn, 3, true},
        {"a tap on a wave a hint locked", false, Before::HintOnWaveOne, 1, true},
        {"a tap the first level's guidance blocks", true, Before::Nothing, 0, true},
        {"a tap that switches a wave on", false, Before::Nothing, 0, false},
    };
    for (const bool soundOn : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (soundOn ? ", sound on" : ", sound off"));
            guided = c.firstLevelGuided;
            // The guided first level answers with wave 1 alone; the others are second levels.
            WavesLevel level = SixWaveLevel();
            if (c.firstLevelGuided) {
                level.answerIDs = {1};
            }
            Open({level, SixWaveLevel()}, {.wavesProgress = c.firstLevelGuided ? 0 : 1});
            Game::AudioManager()->SetState(soundOn);
            if (c.before == Before::FirstAnswerOn) {
                Tap(1);
            } else if (c.before == Before::HintOnWaveOne) {
                buttons[1]->UnlockByClue();
            }
            // The size is taken after the setup steps, so only the tap under test counts. An index
            // is kept and not an iterator, because the vector may reallocate as it grows.
            const std::size_t earlier = Vibrations().size();
            Tap(c.tapped);
            const std::vector<int> felt(Vibrations().begin() + earlier, Vibrations().end());
            EXPECT_THAT(felt, SizeIs(soundOn && c.vibrates ? 1 : 0));
        }
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Vibration, ASolveIsFeltLongerThanARefusal) {
    Open({SixWaveLevel(), SixWaveLevel()}, {.wavesProgress = 1});
    // Button 0 is locked off, so its tap is refused and gives entry 0. Tap 1 is taken without a
    // vibration, and tap 3 completes the answer and gives entry 1.
    buttons[0]->DisabledByClue();
    Tap(0);
    Tap(1);
    Tap(3);
    // ASSERT ends the test here when an entry is missing, so the indexing below stays in range.
    ASSERT_THAT(Vibrations(), SizeIs(2));
    EXPECT_GT(Vibrations()[1], Vibrations()[0]);
}

}  // namespace
}  // namespace puzzle_test
