#include "engine/web/web_main_loop.h"

#include <emscripten.h>

#include <utility>

namespace platform::web {

namespace {
std::function<bool()>& CurrentFrame() {
    // The browser calls back into a plain function, so the loop's one frame function lives here.
    static std::function<bool()> frame;
    return frame;
}

void RunFrame() {
    if (!CurrentFrame()()) {
        emscripten_cancel_main_loop();
        CurrentFrame() = nullptr;
        return;
    }
    // SDL's renderer moves the loop to a zero-delay timer whenever vertical sync goes off (at its
    // creation, and when the game asks for none), which runs frames as often as the browser
    // lets it. Back at the animation frames, a hidden page runs none.
    int mode = 0;
    int value = 0;
    emscripten_get_main_loop_timing(&mode, &value);
    if (mode != EM_TIMING_RAF || value != 1) {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    }
}
}  // namespace

void RunMainLoop(std::function<bool()> frame) {
    if (CurrentFrame()) {
        emscripten_cancel_main_loop();
    }
    CurrentFrame() = std::move(frame);
    // 0 frames per second: at the browser's animation frames. No simulated endless loop, so
    // main() returns and the runtime stays up.
    emscripten_set_main_loop(RunFrame, 0, false);
}

}  // namespace platform::web
