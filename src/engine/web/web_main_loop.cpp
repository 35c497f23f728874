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
