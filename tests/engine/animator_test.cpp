/*
 * Plays small clips on a panel and checks the values they leave on it frame by frame. A trigger
 * selects a clip; its tracks then move the alpha, the input switches and a child's scale and
 * position from a first to a last value. At its end a clip may call a handler by name on the
 * animator's object, which the listener counts. SetUp registers both triggers and runs one frame,
 * so each fixture test starts with nothing playing.
 */
#include "platform/animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace animator_test {

using platform::AnimatedProperty;
using platform::AnimationClip;
using platform::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An eighth is exact in binary, so sums of frames are exact too: four steps are 0.5 and a clip
// ends on the very frame the tests expect.
constexpr float kEighth = 0.125f;

// Counts the animation events that reach its object.
class EndListener : public platform::Component {
  public:
    int ends = 0;

  protected:
    void OnCreate() override {
        ReceiveMessage("OnEndAnimation", [this](const std::string&) { ++ends; });
    }
};

// A panel as the privacy templates build one: an alpha group on the animator's object and a
// frame below it that scales and slides in.
class Animators : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    platform::SceneObject& panel = engine.CreateObject("Panel");
    platform::CanvasGroup& group = panel.AddComponent<platform::CanvasGroup>();
    platform::SceneObject& frame = engine.CreateObject("Frame", &panel);
    EndListener& listener = panel.AddComponent<EndListener>();
    platform::Animator& animator = panel.AddComponent<platform::Animator>();

    void SetUp() override {
        group.alpha = 0;
        group.interactable = group.blocksRaycasts = false;
        // A track without a target acts on the animator's own object. Alpha and Interactable read
        // just the first of the three numbers. Input goes from 0 to 1 here and is switched on only
        // at the end of the clip.
        animator.AddTrigger(
            "Appear",
            {.seconds = 4 * kEighth,
             .tracks = {{AnimatedProperty::Interactable, {}, {0, 0, 0}, {1, 0, 0}},
                        {AnimatedProperty::Alpha, {}, {0, 0, 0}, {1, 0, 0}},
                        {AnimatedProperty::LocalScale, frame, {0.5f, 0.5f, 1}, {1, 1, 1}},
                        {AnimatedProperty::LocalPosition, frame, {0, -100, 0}, {0, 0, 0}}},
             .endEvent = {}});
        // Input is 0 at both ends, so it is off from the first pose on, while the alpha still
        // fades over two frames.
        animator.AddTrigger("Disappear",
                            {.seconds = 2 * kEighth,
                             .tracks = {{AnimatedProperty::Interactable, {}, {0, 0, 0}, {0, 0, 0}},
                                        {AnimatedProperty::Alpha, {}, {1, 0, 0}, {0, 0, 0}}},
                             .endEvent = "OnEndAnimation"});
        engine.Step(kEighth);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kEighth);
        }
    }
};

TEST_F(Animators, ATriggerPlaysItsClipEasedAndSwitchesInputAtItsEnds) {
    animator.SetTrigger("Appear");
    EXPECT_EQ(animator.State(), "Appear");
    EXPECT_FLOAT_EQ(group.alpha, 0) << "the first pose at once";
    EXPECT_FALSE(group.blocksRaycasts);

    // Two of four frames are half the time, and the easing passes through the middle there: scale
    // 0.5 + 0.5 * 0.5 = 0.75 and height -100 + 100 * 0.5 = -50.
    Frames(2);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f) << "half the time, half the eased way";
    EXPECT_FLOAT_EQ(frame.LocalScale().x, 0.75f);
    EXPECT_FLOAT_EQ(frame.LocalPosition().y, -50);
    EXPECT_FALSE(group.interactable) << "no input while it moves";

    Frames(2);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_FLOAT_EQ(frame.LocalScale().y, 1);
    EXPECT_FLOAT_EQ(frame.LocalPosition().y, 0);
    EXPECT_TRUE(group.interactable);
    // One Interactable track drives both switches of the group.
    EXPECT_TRUE(group.blocksRaycasts);
    EXPECT_EQ(listener.ends, 0) << "a clip without an event calls nothing";
}

TEST_F(Animators, AClipsEventIsAByNameCallOnItsObjectAtTheEnd) {
    animator.SetTrigger("Disappear");
    EXPECT_FALSE(group.interactable) << "input goes at the start";
    Frames(1);
    EXPECT_EQ(listener.ends, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_EQ(listener.ends, 1);
    Frames(4);
    EXPECT_EQ(listener.ends, 1) << "once";
}

TEST_F(Animators, ANewTriggerCutsTheClipThatPlays) {
    animator.SetTrigger("Disappear");
    Frames(1);
    animator.SetTrigger("Appear");
    // Six frames outlast the new clip's four and the single one the cut clip had left, so an event
    // that survived the cut would have been counted.
    Frames(6);
    EXPECT_EQ(listener.ends, 0) << "the cut clip never reaches its event";
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_TRUE(group.interactable);
}

TEST_F(Animators, TheTriggerOfTheCurrentStateChangesNothing) {
    animator.SetTrigger("Appear");
    Frames(2);
    // A restart would put the alpha back to 0 at once. It stays at 0.5, and the two frames left
    // finish the clip.
    animator.SetTrigger("Appear");
    EXPECT_FLOAT_EQ(group.alpha, 0.5f) << "not started over";
    Frames(2);
    EXPECT_FLOAT_EQ(group.alpha, 1);
}

TEST_F(Animators, AnUnknownTriggerIsAWarningAndNoChange) {
    animator.SetTrigger("Hide");
    EXPECT_EQ(animator.State(), "");
    EXPECT_THAT(engine.Log().Lines(platform::LogLevel::Warning),
                ElementsAre("The animator on 'Panel' has no trigger 'Hide'"));
    EXPECT_THROW(animator.AddTrigger("", {}), platform::ArgumentError);
}

TEST_F(Animators, UntilAClipMovesThemTheObjectsKeepTheirTemplateLook) {
    // Eight frames are longer than either clip. The scale is still 1 and not the 0.5 that "Appear"
    // begins with, so registering a trigger does not apply its first pose.
    Frames(8);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_FLOAT_EQ(frame.LocalScale().x, 1);
}

TEST(AnimatorEntry, TheEntryClipPlaysBeforeTheFirstFrame) {
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    platform::SceneObject& panel = engine.CreateObject("Panel");
    auto& group = panel.AddComponent<platform::CanvasGroup>();
    group.alpha = 0;
    auto& animator = panel.AddComponent<platform::Animator>();
    // The entry is set before the first step and needs no trigger. Three frames are 0.375 seconds,
    // past the clip's 0.25, so the alpha has reached its last value.
    animator.entry = AnimationClip{.seconds = 0.25f,
                                   .tracks = {{AnimatedProperty::Alpha, {}, {0, 0, 0}, {1, 0, 0}}},
                                   .endEvent = {}};
    for (int i = 0; i < 3; ++i) {
        engine.Step(kEighth);
    }
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_EQ(animator.State(), "") << "the entry is no trigger";
    EXPECT_THAT(engine.Log().Lines(platform::LogLevel::Error), IsEmpty());
}

}  // namespace animator_test
