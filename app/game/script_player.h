#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game_app.h"
#include "input_script.h"
#include "platform/math.h"

namespace app {

// Why a run without a window refuses a screenshot line.
inline constexpr const char* kScreenshotNeedsWindow =
    "a screenshot needs the window: leave out --headless";

// A script line that cannot be carried out; the text names the line.
struct ScriptError : std::runtime_error {
    explicit ScriptError(const std::string& what) : std::runtime_error(what) {}
};

// Where a tap on the named active object lands, in screen pixels, as a script's `tap NAME`
// lands (see ScriptPlayer). Throws ScriptError naming why the object cannot be tapped.
platform::Vec2 TapPointOf(const platform::Engine& engine, const std::string& name);

// Plays a script into a game, injecting its presses, keys and text into platform::Input as a
// window does. An event is due in the first frame whose
// game time reaches its time. Pointer gestures take a frame per step and queue behind each
// other: a tap presses in one frame and releases in the next; a drag presses on the slider's
// handle, moves to the value in the next frame and releases in the one after. Keys go at once;
// quit waits for the gestures before it.
//
// Where a tap lands: a UI control (Button, Toggle, Slider) at the centre of its screen
// rectangle; a scene object with a ScreenButton and a BoxCollider2D where the main camera shows
// the collider's centre. Targets are looked up when their line is due.
class ScriptPlayer {
  public:
    explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

    // Where `screenshot FILE` lines go; without it they stop the run.
    using Screenshooter = std::function<void(const std::string& file)>;
    void SetScreenshooter(Screenshooter screenshooter) {
        screenshooter_ = std::move(screenshooter);
    }

    // With checks on, a `tap NAME` that would not press its object (covered by another, still
    // coming in, switched off) stops the run, so a measurement never counts a missed tap.
    void CheckTaps(bool on) { checkTaps_ = on; }

    // Sends what is due in the frame the game runs next. Throws ScriptError.
    void BeforeFrame(GameApp& game);
    bool Finished() const { return next_ == events_.size() && queued_.empty(); }
    // The first line not yet due, if any.
    const ScriptEvent* NextEvent() const {
        return next_ < events_.size() ? &events_[next_] : nullptr;
    }
    // The first screenshot line, which a run without a window cannot carry out.
    const ScriptEvent* FirstScreenshot() const;

  private:
    // One frame's part of a pointer gesture, or the quit that waits behind the gestures.
    struct Step {
        enum class Kind { Press, Move, Release, Quit };
        Kind kind = Kind::Quit;
        platform::Vec2 at;
    };

    void Start(GameApp& game, const ScriptEvent& event);
    void Queue(std::vector<Step> steps);
    static void Send(GameApp& game, const Step& step);

    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    // The steps of the coming frames, one frame per entry.
    std::deque<Step> queued_;
    Screenshooter screenshooter_;
    bool checkTaps_ = false;
};

}  // namespace app
