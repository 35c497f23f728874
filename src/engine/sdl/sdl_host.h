#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine.h"

union SDL_Event;

namespace platform::sdl {

struct SdlHostOptions {
    std::string title = "Zarvello";
    // In window points; the default has a phone's portrait proportions.
    int windowWidth = 540;
    int windowHeight = 960;
    // Seconds of game time per frame; none measures the time that really passed.
    std::optional<float> fixedDelta;
    // Sleep between frames to keep the game's target frame rate. Off, frames run as fast as they
    // can, as a test or a recorded run wants.
    bool pace = true;
    // The data directory (the --data-dir option). Without it ZARVELLO_DATA_DIR decides, and
    // without that SDL's per-user directory for the app.
    std::optional<std::filesystem::path> dataDirectory;
    // The TrueType bytes of the font every label is drawn in (the game's is
    // content::UiFont()); they must outlive the host.
    std::string_view uiFont;
    // The window's icon as PNG bytes (the game's is content::WindowIcon()); none leaves the
    // system's.
    std::string_view windowIcon = {};
    // Whether the window's pixels stay as drawn from one frame to the next (a browser page's
    // canvas that keeps its drawing buffer): a change is then drawn straight into the window,
    // with no image of the whole frame to copy out at every frame. SDL's software renderer keeps
    // them whatever this says.
    bool windowKeepsPixels = false;
};

// Runs an engine in an SDL window: one frame at a time, so that a desktop loop, a phone's or a
// browser's host can drive it. Under SDL's offscreen or dummy video driver and the dummy audio
// driver (SDL_VIDEODRIVER, SDL_AUDIODRIVER) it needs no display and no sound card. A frame is
// drawn and shown only when its picture differs from the one on screen, or the window needs it,
// and then only the rectangle round what differs is drawn again, in an image of the whole frame
// kept for that (unless screen effects run). The picture itself is made only when something it
// was made from changed.
//
//     SdlHost host(engine);
//     host.Init(options);                // before the first scene opens
//     engine.OpenScene(...);
//     while (engine.Running()) {
//         host.WaitForEvents();          // a desktop loop sleeps here while nothing moves
//         host.HandleEvents();           // input for the coming frame
//         host.Frame();
//     }
//     host.Screenshot("last.png");
//     host.Quit();
//
// The engine must outlive the host; Quit (or the destructor) puts the headless audio, device,
// overlay and post-processing back into it.
class SdlHost {
  public:
    explicit SdlHost(Engine& engine);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Where the device looks for the game's own pages (the privacy policy) after the installed
    // copies beside the program (its folder's ../share/zarvello), in this order. Before Init.
    void SetPageFolders(std::vector<std::filesystem::path> folders) {
        pageFolders_ = std::move(folders);
    }

    // Opens the window and its renderer, loads the UI font, sets the data directory, sets the
    // screen size, and installs the SDL device, overlay and post-processing and, when a sound
    // device opens, the SDL audio in the engine. A missing sound device is a warning; anything else
    // failing throws InvalidOperationError with SDL's reason (FormatError for the UI font).
    void Init(const SdlHostOptions& options = {});

    // Takes every waiting window event: input is injected for the next frame, closing the
    // window quits the engine, a resize changes the screen size, and a window shown again, resized
    // or uncovered is drawn again in the next frame.
    void HandleEvents();
    void HandleEvent(const SDL_Event& event);

    // In free play, after a frame in which nothing moved (the picture stayed, and the engine has
    // no work for the next frame), sleeps until a window event arrives or the engine's earliest
    // timed wait comes due; the time slept is game time (a long sleep an engine step of its own,
    // before the event that ended it is handled, so what that event or the wait starts begins
    // with a frame's delta). Returns at once otherwise, and in runs with a fixed frame time,
    // which step every frame. Never called by a host that must not block, such as a browser's.
    void WaitForEvents();

    // For a host that cannot block, such as a browser's, asked before each frame it could run:
    // whether the frame can be left out, because the last one left nothing to do, no window
    // event waits and no timed wait or screen effect comes due. The time left out is game time,
    // passed as WaitForEvents passes the time slept, before the events waiting are handled.
    // Always false in runs with a fixed frame time.
    bool Resting();
    // While Resting: the milliseconds until the timed wait or screen effect due next, after which
    // it is asked again; none when only an event ends the rest.
    std::optional<int> RestTimeout() const;

    // One frame: the engine steps, the mixers' levels reach the sound device, the frame is drawn
    // (the scene through the post-processing passes, then the UI and the overlay) and shown when
    // its picture or the passes changed, and the pacer waits for the next. Returns whether the
    // engine still runs.
    bool Frame();

    // From the next frame on, frames take the time that really passed, paced, and the host rests
    // while nothing moves, as in a run without a fixed frame time: a script that has ended hands
    // the window to the player.
    void PlayFreely();

    // How many frames have been shown since Init.
    std::uint64_t PresentedFrames() const;
    // How many triangles have been handed to the renderer since Init: a small area that, after a
    // frame that showed nothing, shows again what it showed before is copied from the drawing
    // kept of it instead.
    std::uint64_t DrawnTriangles() const;
    // How many frames made their picture since Init: a frame in which nothing the last picture
    // was made from changed makes none (see PictureInputs), and shows the one on screen.
    std::uint64_t PicturesMade() const;

    // Writes the frame on screen at the renderer's output size as a PNG file (drawn again when
    // screen effects drew it, or none has been shown).
    // Throws std::filesystem::filesystem_error naming the file when it cannot.
    void Screenshot(const std::filesystem::path& file);

    // Gives the engine back its headless audio, device, overlay and post-processing and closes
    // the window.
    void Quit();

  private:
    struct Window;

    // The last frame left nothing to do until input or a timed wait, in free play.
    bool CanRest() const;
    // Ends a rest: the time rested passes, in a step of its own when it was long.
    void WakeUp();

    Engine& engine_;
    std::vector<std::filesystem::path> pageFolders_;
    std::unique_ptr<Window> window_;
};

}  // namespace platform::sdl
