/*
 * Plays a list of timed script events as pointer, key and text input, driven by one BeforeFrame
 * call ahead of each frame. An event that comes due has its target looked up and turned into a
 * screen point. Pointer gestures then become steps on a queue, from which one step is sent per
 * frame, while keys, text and screenshots skip the queue. Lookup and reach failures are thrown as
 * ScriptError without a line number, which BeforeFrame puts in front.
 */
#include "script_player.h"

#include <exception>

#include "platform/input.h"
#include "platform/physics2d.h"
#include "platform/render2d.h"
#include "platform/ui.h"
#include "presentation/screen_button.h"
#include "presentation/screen_events_system.h"

namespace app {

namespace {

using platform::SceneObject;
using platform::Vec2;

// Frame times add up in floating point, so a time a hair past the frame's still counts.
constexpr double kTimeTolerance = 1e-6;

// Asks for "inside" and negates it, so a NaN coordinate, which fails every comparison, is refused
// as well. Both edges count as on screen: at a width of 800, x = 800 passes and 800.5 throws.
Vec2 OnScreen(Vec2 point, const std::string& what) {
    const auto width = static_cast<float>(platform::Screen::Width());
    const auto height = static_cast<float>(platform::Screen::Height());
    if (!(point.x >= 0 && point.x <= width && point.y >= 0 && point.y <= height)) {
        throw ScriptError(what + " is off the " + std::to_string(platform::Screen::Width()) +
                          " x " + std::to_string(platform::Screen::Height()) + " screen, at (" +
                          std::to_string(point.x) + ", " + std::to_string(point.y) + ")");
    }
    return point;
}

// Turns a null lookup into an error, so callers get a reference they need not test.
SceneObject& Find(const platform::Engine& engine, const std::string& name) {
    SceneObject* object = engine.FindObject(name);
    if (!object) {
        throw ScriptError("no active object is named \"" + name + "\"");
    }
    return *object;
}

// The object's UI control, or null.
const platform::Component* ControlOf(const SceneObject& object) {
    if (const auto* button = object.GetComponent<platform::Button>()) {
        return button;
    }
    if (const auto* toggle = object.GetComponent<platform::Toggle>()) {
        return toggle;
    }
    if (const auto* slider = object.GetComponent<platform::Slider>()) {
        return slider;
    }
    return object.GetComponent<platform::InputField>();
}

Vec2 TapPoint(const SceneObject& object) {
    const std::string what = "\"" + object.Name() + "\"";
    // A UI control goes first: an object that has both a control and a collider is tapped at the
    // centre of its rectangle.
    if (ControlOf(object)) {
        const auto rect = platform::UI::ScreenRectOf(object);
        if (!rect) {
            throw ScriptError(what + " is a UI control under no canvas");
        }
        return OnScreen(rect->Centre(), what);
    }
    const auto* collider = object.GetComponent<platform::BoxCollider2D>();
    // The collider gives the place and the ScreenButton takes the tap, so both must be there.
    // RequireReach relies on this test when it dereferences the ScreenButton.
    if (!collider || !object.GetComponent<ScreenButton>()) {
        throw ScriptError(what +
                          " cannot be tapped: it has no UI control, nor a ScreenButton with a "
                          "BoxCollider2D");
    }
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera) {
        throw ScriptError(what + " cannot be found on screen: the scene has no main camera");
    }
    const Vec2 centre = collider->WorldCentre();
    return OnScreen(camera->WorldToScreenPoint({centre.x, centre.y, 0}), what);
}

// Throws ScriptError naming what a tap at `at` reaches instead when it would not press the object.
void RequireReach(const SceneObject& object, Vec2 at) {
    const std::string what = "\"" + object.Name() + "\"";
    const auto elsewhere = [&](const std::string& other) {
        return ScriptError("the tap on " + what + " lands on \"" + other + "\" instead");
    };
    if (const platform::Component* control = ControlOf(object)) {
        // This alone decides whether the tap counts. What follows only finds the best name for the
        // error.
        if (platform::UI::Reachable(*control)) {
            return;
        }
        // Another control at the point is named first; with no control there, the first raycast
        // hit is named. If the point does hit this very control, nothing covers it, and the plain
        // "takes no tap now" is thrown.
        if (const platform::Component* hit = platform::UI::ControlAt(at); hit != control) {
            const std::vector<SceneObject*> hits = platform::UI::RaycastAll(at);
            if (hit || !hits.empty()) {
                throw elsewhere(hit ? hit->Object().Name() : hits.front()->Name());
            }
        }
        throw ScriptError(what + " takes no tap now");
    }
    // Dereferenced without a test: Start calls TapPoint on the same object first, which throws
    // when there is neither a control nor a ScreenButton.
    const auto& button = *object.GetComponent<ScreenButton>();
    const ScreenEventsSystem* events = ScreenEventsSystem::current();
    // Without a current events system the button counts as not reached, and the search below skips
    // ButtonAt.
    if (events && events->Reaches(button)) {
        return;
    }
    // UI objects are looked at before other screen buttons, so when both lie at the point the UI
    // object is named.
    if (const std::vector<SceneObject*> hits = platform::UI::RaycastAll(at); !hits.empty()) {
        throw elsewhere(hits.front()->Name());
    }
    if (const ScreenButton* other = events ? events->ButtonAt(at) : nullptr;
        other && other != &button) {
        throw elsewhere(other->Object().Name());
    }
    throw ScriptError(what + " takes no tap now");
}

platform::Slider& SliderOf(const SceneObject& object) {
    auto* slider = object.GetComponent<platform::Slider>();
    if (!slider) {
        throw ScriptError("\"" + object.Name() + "\" has no Slider to drag");
    }
    // A drag needs points on the screen, so a slider without a screen rectangle is refused before
    // Start asks for any.
    if (!platform::UI::ScreenRectOf(object)) {
        throw ScriptError("\"" + object.Name() + "\" is a slider under no canvas");
    }
    return *slider;
}

}  // namespace

// Finds the point only. It makes no reach check, so a covered object still gives its point.
Vec2 TapPointOf(const platform::Engine& engine, const std::string& name) {
    return TapPoint(Find(engine, name));
}

void ScriptPlayer::BeforeFrame(GameApp& game) {
    const platform::Engine& engine = game.Engine();
    // The game time the coming frame reaches, with the frame's length scaled. At 2.0 s, with a
    // frame of 0.02 s and a time scale of 0.5, events up to 2.01 s are due.
    const double frameTime = engine.SinceStart() + game.FrameTime() * engine.TimeScale();
    // Stops at the first event not yet due, so the events must be in order of time: one listed
    // behind a later event waits for it. Several events may start in one frame.
    while (next_ < events_.size() && events_[next_].time <= frameTime + kTimeTolerance) {
        // Moves on before Start runs, so an event that throws is not started again by a later
        // call.
        const ScriptEvent& event = events_[next_++];
        try {
            Start(game, event);
        } catch (const std::exception& error) {
            throw ScriptError("line " + std::to_string(event.line) + ": " + error.what());
        }
    }
    // Runs after the due events were started, so a tap due now presses in this same frame if the
    // queue was empty. Two taps due together take four frames: press, release, press, release.
    if (!queued_.empty()) {
        // Copied, since pop_front destroys the entry that a reference would point to.
        const Step step = queued_.front();
        queued_.pop_front();
        Send(game, step);
    }
}

void ScriptPlayer::Start(GameApp& game, const ScriptEvent& event) {
    using Action = ScriptEvent::Action;
    switch (event.action) {
        case Action::TapObject:
        case Action::TapPixel: {
            Vec2 at;
            if (event.action == Action::TapPixel) {
                at = OnScreen(event.pixel, "the pixel");
            } else {
                const SceneObject& target = Find(game.Engine(), event.target);
                // The point is fixed now. If the tap has to wait behind earlier gestures, it is
                // still sent to this point.
                at = TapPoint(target);
                if (checkTaps_) {
                    RequireReach(target, at);
                }
            }
            Queue({{Step::Kind::Press, at}, {Step::Kind::Release, at}});
            break;
        }
        case Action::Drag: {
            const platform::Slider& slider = SliderOf(Find(game.Engine(), event.target));
            const Vec2 from = platform::UI::SliderScreenPoint(slider, slider.Value());
            const Vec2 to = platform::UI::SliderScreenPoint(slider, event.value);
            // Both ends are checked while the list is being built, so a drag with either end off
            // the screen throws before any of its steps is queued. The release reuses the point
            // checked for the move.
            Queue({{Step::Kind::Press, OnScreen(from, "the slider's handle")},
                   {Step::Kind::Move, OnScreen(to, "the slider's value")},
                   {Step::Kind::Release, to}});
            break;
        }
        case Action::Key:
            platform::Input::InjectKeyDown(event.key);
            break;
        case Action::Type:
            platform::Input::InjectText(event.target);
            break;
        case Action::Screenshot:
            // Calling an empty std::function would throw bad_function_call, which says nothing of
            // the reason.
            if (!screenshooter_) {
                throw ScriptError(kScreenshotNeedsWindow);
            }
            screenshooter_(event.target);
            break;
        case Action::Quit:
            // A default Step is a Quit. Queued like a gesture, it leaves the release of an earlier
            // tap time to be sent.
            Queue({Step{}});
            break;
    }
}

// Searches the whole script, events already played included. The pointer leads into events_, so it
// must not outlive the player.
const ScriptEvent* ScriptPlayer::FirstScreenshot() const {
    for (const ScriptEvent& event : events_) {
        if (event.action == ScriptEvent::Action::Screenshot) {
            return &event;
        }
    }
    return nullptr;
}

// Adds whole gestures at the back, so a second press cannot come between an earlier press and its
// release.
void ScriptPlayer::Queue(std::vector<Step> steps) {
    queued_.insert(queued_.end(), steps.begin(), steps.end());
}

void ScriptPlayer::Send(GameApp& game, const Step& step) {
    switch (step.kind) {
        case Step::Kind::Press:
            platform::Input::InjectPointerDown(step.at);
            break;
        case Step::Kind::Move:
            platform::Input::InjectPointerMove(step.at);
            break;
        case Step::Kind::Release:
            platform::Input::InjectPointerUp(step.at);
            break;
        case Step::Kind::Quit:
            game.Quit();
            break;
    }
}

}  // namespace app
