/*
 * Drives animations through the runner component and checks in which frames it ticks. A tick calls
 * the animation's Step as often as playableSteps says and then raises onAnimationStep, and
 * stepDelay sets the wait between ticks. The runner destroys itself after the tick that finishes
 * the animation, yet one that meets an already finished animation idles until there is work. The
 * counting animation makes the steps exact, and the last test uses a real message.
 */
#include "presentation/animation_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "animation_host.h"
#include "presentation/i_animation.h"
#include "presentation/message_decoding_animation.h"

namespace animation_runner_test {

using ::testing::ElementsAre;

// Finishes after a set number of steps, counting them.
class CountedAnimation : public platform::Component, public IAnimation {
  public:
    // Zero means finished from the start, so a runner added before a test sets the length has
    // nothing to do.
    int length = 0;
    int steps = 0;

    bool IsFinished() const override { return steps >= length; }
    void Step() override {
        if (!IsFinished()) {
            ++steps;
        }
    }
};

class Runner : public AnimationTest {
  protected:
    platform::SceneObject& object = engine.CreateObject("Animated");
    CountedAnimation& animation = object.AddComponent<CountedAnimation>();
    // Becomes false when the runner destroys itself, which a plain reference could not tell.
    platform::Ref<AnimationRunner> runner;
    int ticks = 0;

    AnimationRunner& AddRunner(float stepDelay, int playableSteps) {
        auto& added = object.AddComponent<AnimationRunner>();
        added.stepDelay = stepDelay;
        added.playableSteps = playableSteps;
        added.onAnimationStep.Add([this] { ++ticks; });
        runner = added;
        return added;
    }

    // The frames, counted from 1, in which a tick came.
    std::vector<int> TickFrames(int frames, float delta) {
        std::vector<int> seen;
        for (int frame = 1; frame <= frames; ++frame) {
            // Compares the count around each frame, so the result holds frame numbers, not the
            // number of ticks.
            const int before = ticks;
            engine.Step(delta);
            if (ticks != before) {
                seen.push_back(frame);
            }
        }
        return seen;
    }
};

TEST_F(Runner, TicksEveryFrameAtNoDelayAndDestroysItselfWhenDone) {
    animation.length = 7;
    AddRunner(0, 3);
    // 7 steps at 3 a tick: three ticks, the extra calls of the last doing nothing.
    EXPECT_THAT(TickFrames(3, 0.1f), ElementsAre(1, 2, 3));
    EXPECT_EQ(animation.steps, 7);
    EXPECT_FALSE(runner) << "destroyed after the finishing tick";
    EXPECT_FALSE(animation.IsDestroyed());
    EXPECT_THAT(TickFrames(3, 0.1f), ElementsAre());
}

TEST_F(Runner, WaitsTheDelayBetweenTicksDroppingTheOvershoot) {
    animation.length = 100;
    AddRunner(0.15f, 1);
    // Left after each frame: tick, 0.15; 0.05; tick (-0.05 dropped), 0.15; ...
    EXPECT_THAT(TickFrames(8, 0.1f), ElementsAre(1, 3, 5, 7));
    EXPECT_EQ(animation.steps, 4);
}

TEST_F(Runner, IdlesWhileTheAnimationIsFinishedAbsentOrTheGamePaused) {
    AddRunner(0, 1);
    EXPECT_THAT(TickFrames(3, 0.1f), ElementsAre()) << "nothing to do yet";
    EXPECT_EQ(runner->time, 0) << "no time spent idling";

    // The idle runner is still there and takes up the work as soon as the animation is no longer
    // finished.
    animation.length = 2;
    engine.SetTimeScale(0);
    EXPECT_THAT(TickFrames(3, 0.1f), ElementsAre()) << "paused";
    engine.SetTimeScale(1);
    EXPECT_THAT(TickFrames(3, 0.1f), ElementsAre(1, 2));
    EXPECT_FALSE(runner);

    platform::SceneObject& bare = engine.CreateObject("Bare");
    platform::Ref<AnimationRunner> alone = bare.AddComponent<AnimationRunner>();
    engine.Step(0.1f);
    EXPECT_TRUE(alone) << "without an animation it idles";
    EXPECT_FALSE(LoggedError());
}

// Seven steps for each of the 15 characters make 105. At 4 a tick, 26 ticks cover 104 and the 27th
// does the last one.
TEST_F(Runner, DecodesAMessageInCeilingOfSevenNOverStepsTicks) {
    platform::SceneObject& title = engine.CreateObject("Title");
    auto& decoding = title.AddComponent<MessageDecodingAnimation>();
    auto& added = title.AddComponent<AnimationRunner>();
    added.playableSteps = 4;
    int seen = 0;
    added.onAnimationStep.Add([&seen] { ++seen; });
    platform::Ref<AnimationRunner> driving = added;

    decoding.ShowMessage("Level complete!");
    int frames = 0;
    // Ends when the runner destroys itself; the limit keeps a runner that never finishes from
    // hanging the test.
    while (driving && frames < 100) {
        engine.Step(1.0f / 60);
        ++frames;
    }
    EXPECT_EQ(seen, 27) << "105 steps, 4 a tick";
    EXPECT_EQ(frames, 27);
    EXPECT_EQ(decoding.Message(), "Level complete!");
}

}  // namespace animation_runner_test
