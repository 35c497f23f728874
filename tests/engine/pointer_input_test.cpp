/*
 * Checks how injected pointer events turn into the state that components read during a frame. An
 * injected event waits for the next step, which applies the waiting events in order before the
 * updates run. The down and up flags last for that one frame, while the held flag and the position
 * stay until another event changes them. PointerWatcher notes a reading in each update, and the
 * tests compare the whole sequence.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"

namespace pointer_input_test {

using platform::Vec2;
namespace Input = platform::Input;

constexpr float kFrame = 1.0f / 60;

// Its fields stand in the order down, held, up, position, which is how the expected values below
// are to be read. The defaulted comparison lets whole vectors of readings be compared at once.
struct Reading {
    bool down;
    bool held;
    bool up;
    Vec2 position;

    friend bool operator==(const Reading&, const Reading&) = default;
};

Reading Read() {
    return {Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(),
            Input::PointerPosition()};
}

// Reads the pointer inside each frame's updates, and can inject from there.
class PointerWatcher : public platform::Component {
  public:
    std::vector<Reading> readings;
    bool releaseDuringNextUpdate = false;

  protected:
    // The reading is taken before the release is injected, so the reading of that frame cannot
    // tell whether the release acted at once. The test has to ask again after the step. The flag
    // clears itself, so one request injects one release.
    void OnUpdate() override {
        readings.push_back(Read());
        if (releaseDuringNextUpdate) {
            releaseDuringNextUpdate = false;
            Input::InjectPointerUp({7, 8});
        }
    }
};

class PointerInput : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    PointerWatcher& watcher = engine.CreateObject("Watcher").AddComponent<PointerWatcher>();
};

TEST_F(PointerInput, APressHeldAndReleasedReadsFrameByFrame) {
    EXPECT_EQ(Read(), (Reading{false, false, false, {0, 0}}));
    Input::InjectPointerDown({10, 20});
    EXPECT_EQ(Read(), (Reading{false, false, false, {0, 0}})) << "before its frame";
    engine.Step(kFrame);
    Input::InjectPointerMove({30, 40});
    engine.Step(kFrame);
    engine.Step(kFrame);
    Input::InjectPointerUp({50, 60});
    engine.Step(kFrame);
    engine.Step(kFrame);
    // The press frame reads both down and held. The third frame had no event and repeats the
    // second. The release drops held in the same frame that raises up, and the position stays at
    // {50, 60} after it.
    EXPECT_EQ(watcher.readings, (std::vector<Reading>{
                                    {true, true, false, {10, 20}},
                                    {false, true, false, {30, 40}},
                                    {false, true, false, {30, 40}},
                                    {false, false, true, {50, 60}},
                                    {false, false, false, {50, 60}},
                                }));
}

TEST_F(PointerInput, EventsOfOneFrameApplyInOrder) {
    Input::InjectPointerDown({1, 1});
    Input::InjectPointerMove({2, 2});
    Input::InjectPointerUp({3, 3});
    engine.Step(kFrame);
    // The frame before ended released, yet this up still raises its flag. Because the down comes
    // last, the frame ends held at {5, 5}; applied the other way round it would end released at
    // {4, 4}.
    Input::InjectPointerUp({4, 4});
    Input::InjectPointerDown({5, 5});
    engine.Step(kFrame);
    EXPECT_EQ(watcher.readings, (std::vector<Reading>{
                                    {true, false, true, {3, 3}},
                                    {true, true, true, {5, 5}},
                                }));
}

TEST_F(PointerInput, AnEventDuringAFrameBelongsToTheNext) {
    Input::InjectPointerDown({7, 8});
    engine.Step(kFrame);
    watcher.releaseDuringNextUpdate = true;
    engine.Step(kFrame);
    // The release was injected during the step that has just ended, so the state still comes from
    // the press.
    EXPECT_TRUE(Input::GetPointer()) << "the rest of the frame still sees it held";
    engine.Step(kFrame);
    EXPECT_EQ(watcher.readings.back(), (Reading{false, false, true, {7, 8}}));
}

TEST_F(PointerInput, ThePointerIsKeptPerEngine) {
    Input::InjectPointerDown({1, 2});
    // The newer engine becomes the current one, so the reads below go to it. The press was
    // injected while the fixture's engine was current and stays there, even though the new engine
    // takes a step.
    platform::Engine next({.seed = 2, .echoLog = false});
    next.Step(kFrame);
    EXPECT_EQ(Read(), (Reading{false, false, false, {0, 0}}));
}

}  // namespace pointer_input_test
