/*
 * Drives coroutine tasks owned by a component through an engine that is stepped by hand, and
 * checks in which frame each step runs. Runner's coroutines write every step with the current
 * frame number into a journal, so a missing, extra or late resume shows up as clearly as a wrong
 * order. Starting a task runs it up to its first wait inside the call itself, and later steps come
 * from engine.Step. The tests therefore start tasks, step frames and then take the journal, which
 * empties it for the next check. Where the end of a coroutine matters, a destructor inside it
 * reports that its frame was freed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "platform/float_text.h"
#include "recorder.h"

using platform::LogLevel;
using platform::NextFrame;
using platform::SceneObject;
using platform::Task;
using platform::TaskHandle;
using platform::WaitSeconds;
using ::testing::ElementsAre;

namespace {

constexpr float kFrame = 1.0f / 60;

// Sets a flag when the coroutine frame that holds it is freed.
struct FreedFlag {
    // Not owned. The bool has to outlive the coroutine, because the destructor writes through this
    // pointer.
    bool* freed;
    ~FreedFlag() { *freed = true; }
};

// Runs tasks that write "<step>@<frame>" into a journal.
class Runner : public platform::Component {
  public:
    // Keeps a reference, so the vector must live for as long as any task of this runner can still
    // mark a step.
    explicit Runner(std::vector<std::string>& journal) : journal_(journal) {}

    // The frame number is read at the moment of the call: a step run before the first engine step
    // is marked "@0".
    void Mark(const std::string& step) {
        journal_.push_back(step + "@" + std::to_string(GetEngine().FrameCount()));
    }

    Task Waits(float seconds) {
        Mark("begin");
        co_await WaitSeconds(seconds);
        Mark("end");
    }

    // Marks once per frame for count frames and ends one frame later: a count of 2 started in
    // frame 0 gives frame@0, frame@1, done@2.
    Task Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Mark("frame");
            co_await NextFrame();
        }
        Mark("done");
    }

    // Never suspends, so awaiting it or starting it finishes in the same call.
    Task Immediate() {
        Mark("immediate");
        co_return;
    }

    // Awaits one child that needs several frames and one that ends at once, to show both ways back
    // into the parent.
    Task Parent() {
        Mark("parent");
        co_await Frames(2);
        Mark("parent-after-child");
        co_await Immediate();
        Mark("parent-end");
    }

    // The handle is taken by value, so the coroutine frame holds its own copy and does not depend
    // on the caller's variable.
    Task WaitFor(TaskHandle other) {
        co_await other;
        Mark("other-ended");
    }

    // Has no end of its own. The flag can only be set when the suspended frame is destroyed from
    // outside, by a stop or by the loss of the owner.
    Task Forever(bool* freed) {
        FreedFlag flag{freed};
        for (;;) {
            Mark("tick");
            co_await NextFrame();
        }
    }

    // Throws after a wait, so the exception arises while the engine resumes the task and not
    // inside the StartTask call.
    Task Throws() {
        Mark("before-throw");
        co_await NextFrame();
        throw std::runtime_error("task failed");
    }

    // Selects the await in StopsThenAwaits. The handle argument is ignored for ChildTask.
    enum class Awaited { ChildTask, TaskHandle };

    // Stops its own tasks, then awaits a child task or the given handle.
    Task StopsThenAwaits(Awaited awaited, TaskHandle other, bool* freed) {
        FreedFlag flag{freed};
        Mark("stopping");
        // Stops the very task that is running. The body still goes on to its next co_await, which
        // is where the frame is freed.
        StopAllTasks();
        if (awaited == Awaited::ChildTask) {
            co_await Immediate();
        } else {
            co_await other;
        }
        Mark("after-stop");
    }

    Task StopsItself() {
        Mark("stopping");
        StopAllTasks();
        // The task is already stopped here, so this suspension is its last and the mark below it
        // is not reached.
        co_await NextFrame();
        Mark("after-stop");
    }

  private:
    std::vector<std::string>& journal_;
};

class Tasks : public EngineTest {
  protected:
    // The initialiser runs after the EngineTest base is built, so the engine and the journal it
    // uses already exist.
    Runner& runner = engine.CreateObject("Runner").AddComponent<Runner>(journal);

    // Steps the engine; not to be confused with Runner::Frames, which is a task.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }
};

TEST_F(Tasks, FirstStepRunsInsideTheStartCall) {
    // No frame is stepped: "begin@0" can only come from the StartTask call itself.
    runner.StartTask(runner.Waits(1));
    EXPECT_THAT(TakeJournal(), ElementsAre("begin@0"));
}

TEST_F(Tasks, WaitsCountScaledSecondsOnLaterFrames) {
    struct Case {
        float seconds;
        float timeScale;
        std::string end;
    };
    // The end frame is the wait divided by the scaled frame time, and at least 1. At half speed a
    // frame counts 1/120 s, so 0.05 s takes six frames; zero and negative waits still end in frame
    // 1.
    const Case cases[] = {
        {0.05f, 1, "end@3"},                       // three frames of 1/60 s
        {0.25f, 1, "end@15"},   {0, 1, "end@1"},   // never within the frame that waits
        {0.05f, 0.5f, "end@6"}, {-1, 1, "end@1"},  // a wait already over
    };
    for (const Case& c : cases) {
        // Each case gets an engine of its own, so its frame count starts at 0 and no time scale
        // carries over to the next case.
        platform::Engine local({.seed = 1, .echoLog = false});
        std::vector<std::string> steps;
        Runner& r = local.CreateObject("R").AddComponent<Runner>(steps);
        local.SetTimeScale(c.timeScale);
        r.StartTask(r.Waits(c.seconds));
        // Twenty frames cover the longest case, which ends in frame 15, and leave room to notice a
        // second resume.
        for (int frame = 0; frame < 20; ++frame) {
            local.Step(kFrame);
        }
        EXPECT_THAT(steps, ElementsAre("begin@0", c.end)) << c.seconds << " s at " << c.timeScale;
    }
}

TEST_F(Tasks, NextFrameResumesOncePerFrame) {
    runner.StartTask(runner.Frames(3));
    Frames(5);
    EXPECT_THAT(TakeJournal(), ElementsAre("frame@0", "frame@1", "frame@2", "done@3"));
}

// What a sleeping host reads after a frame: work for the next frame whatever the time, or the
// game time of the earliest wait.
TEST_F(Tasks, TellWhetherTheNextFrameHasWorkAndWhenTheEarliestWaitIsDue) {
    Frames(1);
    EXPECT_FALSE(engine.HasWorkForNextFrame()) << "a runner without tasks";
    EXPECT_EQ(engine.NextWaitDue(), std::nullopt);

    runner.StartTask(runner.Waits(0.5f));
    runner.StartTask(runner.Waits(0.25f));
    EXPECT_FALSE(engine.HasWorkForNextFrame()) << "waits only";
    // The shorter wait counts, although it was started second.
    EXPECT_NEAR(*engine.NextWaitDue(), engine.SinceStart() + 0.25, 1e-9);

    TaskHandle frames = runner.StartTask(runner.Frames(2));
    EXPECT_TRUE(engine.HasWorkForNextFrame());
    // The task waits twice, so the second of these frames ends it. Both timed waits are still
    // pending and do not count as work for the next frame.
    Frames(2);
    EXPECT_FALSE(frames.IsRunning());
    EXPECT_FALSE(engine.HasWorkForNextFrame());

    TaskHandle forever = runner.StartTask(runner.Forever(&freed[0]));
    runner.StartTask(runner.WaitFor(forever));
    // The waiter is not resumed inside this call. It is left for the next frame, which is why
    // there is work again.
    runner.StopTask(forever);
    EXPECT_TRUE(engine.HasWorkForNextFrame()) << "the waiter of a stopped task goes on";
    Frames(1);
    EXPECT_FALSE(engine.HasWorkForNextFrame());

    engine.CreateObject("Late").AddComponent<Runner>(journal);
    EXPECT_TRUE(engine.HasWorkForNextFrame()) << "a component waits for its first frame";
    Frames(1);
    EXPECT_FALSE(engine.HasWorkForNextFrame());
    // The scene builds nothing, so the load itself is the only possible source of work.
    engine.RegisterScene("Next", [](platform::Engine&) {});
    engine.LoadScene("Next");
    EXPECT_TRUE(engine.HasWorkForNextFrame()) << "a scene load is pending";
    Frames(1);
    engine.Quit();
    EXPECT_TRUE(engine.HasWorkForNextFrame()) << "the quit is pending";
    Frames(1);
    EXPECT_FALSE(engine.HasWorkForNextFrame()) << "after the quit nothing runs";
}

TEST_F(Tasks, AwaitingATaskRunsItAndWaitsForItsEnd) {
    // Frames(2) holds the parent until frame 2. There the child's last step, the parent's next
    // one, the whole second child and the parent's end all follow in one step.
    TaskHandle parent = runner.StartTask(runner.Parent());
    Frames(4);
    // The parent goes on in the frame its child ends; a child that ends at once does not wait.
    EXPECT_THAT(TakeJournal(), ElementsAre("parent@0", "frame@0", "frame@1", "done@2",
                                           "parent-after-child@2", "immediate@2", "parent-end@2"));
    EXPECT_FALSE(parent.IsRunning());
}

TEST_F(Tasks, AwaitingAnEndedTaskGoesOnAtOnce) {
    TaskHandle done = runner.StartTask(runner.Immediate());
    runner.StartTask(runner.WaitFor(done));
    EXPECT_THAT(TakeJournal(), ElementsAre("immediate@0", "other-ended@0"));
}

TEST_F(Tasks, AwaitingAStoppedTaskGoesOnAtTheNextPass) {
    TaskHandle forever = runner.StartTask(runner.Forever(&freed[0]));
    Runner& other = engine.CreateObject("Other").AddComponent<Runner>(journal);
    other.StartTask(other.WaitFor(forever));
    // Stopping frees the coroutine frame at once, but the task waiting for it, owned by another
    // component, only goes on in the next engine step.
    runner.StopTask(forever);
    EXPECT_TRUE(freed[0]);
    Frames(1);
    EXPECT_THAT(TakeJournal(), ElementsAre("tick@0", "other-ended@1"));
}

TEST_F(Tasks, DieWithTheirOwnerAndAreNeverResumedAfter) {
    runner.StartTask(runner.Forever(&freed[0]));
    Frames(1);
    // Destruction takes effect at the end of the next step, so the task still ticks in frame 2
    // before it is freed. The two further frames would show a late resume.
    engine.Destroy(runner.Object());
    Frames(1);
    EXPECT_TRUE(freed[0]);
    Frames(2);
    EXPECT_THAT(TakeJournal(), ElementsAre("tick@0", "tick@1", "tick@2"));
}

TEST_F(Tasks, StopAllEndsEveryTaskOfTheComponentOnly) {
    runner.StartTask(runner.Forever(&freed[0]));
    runner.StartTask(runner.Forever(&freed[1]));
    Runner& other = engine.CreateObject("Other").AddComponent<Runner>(journal);
    other.StartTask(other.Forever(&freed[2]));

    runner.StopAllTasks();

    EXPECT_TRUE(freed[0]);
    EXPECT_TRUE(freed[1]);
    EXPECT_FALSE(freed[2]);
    // Drops the ticks written at the start, so that the next check sees only what ran after the
    // stop.
    TakeJournal();
    Frames(1);
    EXPECT_THAT(TakeJournal(), ElementsAre("tick@1"));
}

TEST_F(Tasks, ATaskMayStopItself) {
    // The frame that stops itself is still executing, so this also checks that the stop does not
    // pull it away before its next await.
    runner.StartTask(runner.StopsItself());
    Frames(2);
    EXPECT_THAT(TakeJournal(), ElementsAre("stopping@0"));
}

TEST_F(Tasks, AStoppedTaskStartsAndAwaitsNothingMore) {
    Runner& other = engine.CreateObject("Other").AddComponent<Runner>(journal);
    struct Case {
        const char* awaited;
        Runner::Awaited kind;
        TaskHandle handle;
    };
    // The handles cover a task that ended before the await and one that still runs. The running
    // one belongs to the other component, because StopAllTasks on runner would end it too.
    const Case cases[] = {
        {"a child task", Runner::Awaited::ChildTask, {}},
        {"an ended task", Runner::Awaited::TaskHandle, runner.StartTask(runner.Immediate())},
        {"a running task", Runner::Awaited::TaskHandle, other.StartTask(other.Forever(&freed[1]))},
    };
    for (const Case& c : cases) {
        // The flag is shared by all cases and has to be cleared, or the first case would satisfy
        // the later ones.
        freed[0] = false;
        TakeJournal();
        TaskHandle stopped = runner.StartTask(runner.StopsThenAwaits(c.kind, c.handle, &freed[0]));

        EXPECT_FALSE(stopped.IsRunning()) << c.awaited;
        EXPECT_TRUE(freed[0]) << c.awaited << ": freed at the await";
        Frames(2);
        std::vector<std::string> steps = TakeJournal();
        // The endless task of the other component ticks throughout, and its marks say nothing
        // about the stopped task.
        std::erase_if(steps, [](const std::string& step) { return step.starts_with("tick"); });
        // Two frames passed since the start, so the only mark lies two frames back. A child task
        // that had been run would have added "immediate".
        EXPECT_THAT(steps, ElementsAre("stopping@" + std::to_string(engine.FrameCount() - 2)))
            << c.awaited;
    }
}

TEST_F(Tasks, AWaitThatIsNotAFiniteNumberEndsTheTaskWithAnError) {
    const float cases[] = {std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (const float seconds : cases) {
        const std::string text = platform::FloatToText(seconds);
        TaskHandle waiting = runner.StartTask(runner.Waits(seconds));
        // The task has ended before StartTask returns, because the wait is refused in its first
        // step.
        EXPECT_FALSE(waiting.IsRunning()) << text;
        EXPECT_TRUE(Logged(LogLevel::Error,
                           "ArgumentError: A wait must be a finite number of "
                           "seconds, not " +
                               text))
            << text;
        Frames(1);
        // The frame step would bring an "end" mark if the wait had been accepted. The begin mark
        // was written one frame before the current count.
        EXPECT_THAT(TakeJournal(), ElementsAre("begin@" + std::to_string(engine.FrameCount() - 1)))
            << text;
    }
}

TEST_F(Tasks, DeactivationStopsThemAndAnInactiveObjectStartsNone) {
    runner.StartTask(runner.Forever(&freed[0]));
    runner.Object().SetActive(false);
    EXPECT_TRUE(freed[0]);

    // The call still returns a handle, but one that is not running. No "immediate" appears in the
    // journal, so the body never ran.
    TaskHandle refused = runner.StartTask(runner.Immediate());
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_TRUE(Logged(LogLevel::Warning, "'Runner' is inactive"));
    EXPECT_THAT(TakeJournal(), ElementsAre("tick@0"));
}

TEST_F(Tasks, AnExceptionEndsTheTaskAndIsLogged) {
    TaskHandle failing = runner.StartTask(runner.Throws());
    // A second task of the same component runs alongside. It must reach done@2 although the first
    // one throws in frame 1.
    runner.StartTask(runner.Frames(2));
    Frames(3);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(Logged(LogLevel::Error, "task failed"));
    EXPECT_THAT(TakeJournal(), ElementsAre("before-throw@0", "frame@0", "frame@1", "done@2"));
}

}  // namespace
