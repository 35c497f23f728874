/*
 * Checks that an injected key press reads as down for exactly one frame, the one that starts after
 * the injection. A watcher component asks for the key inside each update and notes the frame
 * number, while the tests ask between steps, so both views are compared.
 */
#include "platform/input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/engine.h"

namespace input_test {

using platform::Key;
using ::testing::ElementsAre;

// Notes the frames in which its key reads as down, and can press a key from inside a frame.
class KeyWatcher : public platform::Component {
  public:
    std::vector<std::uint64_t> downInFrames;
    bool pressDuringNextUpdate = false;

  protected:
    void OnUpdate() override {
        if (platform::Input::GetKeyDown(Key::Backspace)) {
            downInFrames.push_back(GetEngine().FrameCount());
        }
        if (pressDuringNextUpdate) {
            // Cleared first, so that arming the watcher once gives one press.
            pressDuringNextUpdate = false;
            platform::Input::InjectKeyDown(Key::Backspace);
        }
    }
};

class InputTest : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    // Built from the engine, which therefore has to be declared above it.
    KeyWatcher& watcher = engine.CreateObject("Watcher").AddComponent<KeyWatcher>();
};

TEST_F(InputTest, APressBetweenFramesIsDownForTheWholeNextFrameOnly) {
    platform::Input::InjectKeyDown(Key::Backspace);
    EXPECT_FALSE(platform::Input::GetKeyDown(Key::Backspace));
    engine.Step(0.1f);
    EXPECT_TRUE(platform::Input::GetKeyDown(Key::Backspace));
    EXPECT_FALSE(platform::Input::GetKeyDown(Key::Escape));
    engine.Step(0.1f);
    EXPECT_FALSE(platform::Input::GetKeyDown(Key::Backspace));
    EXPECT_THAT(watcher.downInFrames, ElementsAre(1));
}

TEST_F(InputTest, APressDuringAFrameBelongsToTheNext) {
    engine.Step(0.1f);
    watcher.pressDuringNextUpdate = true;
    engine.Step(0.1f);
    engine.Step(0.1f);
    engine.Step(0.1f);
    // The watcher is armed after frame 1 and presses during frame 2, so the key is down in frame 3
    // and up again in frame 4.
    EXPECT_THAT(watcher.downInFrames, ElementsAre(3));
}

TEST_F(InputTest, KeysAreKeptPerEngine) {
    platform::Input::InjectKeyDown(Key::Escape);
    // The press was given to the first engine; this one becomes current and starts with no keys
    // down.
    platform::Engine next({.seed = 2, .echoLog = false});
    next.Step(0.1f);
    EXPECT_FALSE(platform::Input::GetKeyDown(Key::Escape));
}

}  // namespace input_test
