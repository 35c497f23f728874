// The live counts follow what the engine holds: each object, component and task is counted from
// its making to its freeing, whichever way it goes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/task.h"

namespace {

using platform::LiveCounts;
using platform::SceneObject;
using platform::Task;

constexpr float kFrame = 1.0f / 60;

// Supplies tasks of three kinds: one that ends only when something stops it, one that waits on
// another task, and one that ends by itself after a frame.
class Waiter : public platform::Component {
  public:
    Task Forever() {
        while (true) {
            co_await platform::NextFrame();
        }
    }
    // Takes up two places in the task count while it waits: its own and that of the Forever it
    // awaits.
    Task Nested() { co_await Forever(); }
    Task Brief() { co_await platform::NextFrame(); }
};

struct Case {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    std::string name;
    // Undoes what the setup made, one way or another; the counts must come back to none.
    std::function<void(platform::Engine&, SceneObject&, Waiter&)> undo;
};

class LiveCountsTest : public ::testing::TestWithParam<Case> {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};
};

TEST_P(LiveCountsTest, ComeBackToNoneWhateverWayTheyGo) {
    ASSERT_EQ(engine.Live(), LiveCounts{});
    SceneObject& root = engine.CreateObject("Root");
    // The child has a component of its own, so undoing the root must free what hangs below it too.
    engine.CreateObject("Child", &root).AddComponent<Waiter>();
    Waiter& waiter = root.AddComponent<Waiter>();
    waiter.StartTask(waiter.Forever());
    waiter.StartTask(waiter.Nested());
    // Three tasks from two starts: Forever is one, Nested is two. The inner task is counted before
    // any frame has run, so StartTask already runs a task up to its first wait.
    EXPECT_EQ(engine.Live(), (LiveCounts{.objects = 2, .components = 2, .tasks = 3}));

    GetParam().undo(engine, root, waiter);
    EXPECT_EQ(engine.Live(), LiveCounts{});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LiveCountsTest,
    ::testing::Values(Case{"DestroyedAtTheEndOfTheFrame",
                           [](platform::Engine& engine, SceneObject& root, Waiter&) {
                               engine.Destroy(root);
                               engine.Step(kFrame);
                           }},
                      Case{"DestroyedNowAndFreedAtTheEndOfTheFrame",
                           [](platform::Engine& engine, SceneObject& root, Waiter&) {
                               engine.DestroyNow(root);
                               // Destroying at once still leaves the freeing to the end of the
                               // frame, so the counts are read after a step.
                               engine.Step(kFrame);
                           }},
                      Case{"UnloadedWithItsScene",
                           [](platform::Engine& engine, SceneObject&, Waiter&) {
                               engine.RegisterScene("Empty", [](platform::Engine&) {});
                               // The new scene builds nothing, so whatever is still counted after
                               // the step would be left over from the old one.
                               engine.LoadScene("Empty");
                               engine.Step(kFrame);
                           }},
                      Case{"TasksStoppedAndDeactivated",
                           [](platform::Engine& engine, SceneObject& root, Waiter& waiter) {
                               waiter.StopAllTasks();
                               // Stopped tasks leave the count immediately, without a step.
                               EXPECT_EQ(engine.Live().tasks, 0u);
                               root.SetActive(false);
                               engine.DestroyNow(root);
                               engine.Step(kFrame);
                           }}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(LiveCounts, ATaskLeavesTheCountWhenItEndsOrIsNeverStarted) {
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    SceneObject& object = engine.CreateObject("Object");
    Waiter& waiter = object.AddComponent<Waiter>();
    waiter.StartTask(waiter.Brief());
    EXPECT_EQ(engine.Live().tasks, 1u);
    // Resumes Brief after its single wait, and it runs to its end.
    engine.Step(kFrame);
    EXPECT_EQ(engine.Live().tasks, 0u);

    object.SetActive(false);
    // The call to Forever makes the task before StartTask can turn it down, so a dropped task has
    // to be freed as well.
    waiter.StartTask(waiter.Forever());  // dropped: the object is inactive
    EXPECT_EQ(engine.Live().tasks, 0u);
}

}  // namespace
