#include "engine/web/web_main_loop.h"

#include <emscripten.h>

#include <cstdint>
#include <utility>

namespace platform::web {

namespace {
struct Loop {
    // The browser calls back into a plain function, so the loop's one frame function lives here.
    std::function<bool()> frame;
    bool asleep = false;
    // Counts sleeps, so a timer left from an earlier one wakes nothing.
    std::uintptr_t sleeps = 0;
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

void RunFrame() {
    Loop& loop = TheLoop();
    if (!loop.frame()) {
        emscripten_cancel_main_loop();
        loop.frame = nullptr;
        return;
    }
    if (loop.asleep) {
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

void WakeAfterSleep(void* sleep) {
    if (reinterpret_cast<std::uintptr_t>(sleep) == TheLoop().sleeps) {
        WakeMainLoop();
    }
}
}  // namespace

void RunMainLoop(std::function<bool()> frame) {
    Loop& loop = TheLoop();
    if (loop.frame) {
        emscripten_cancel_main_loop();
    }
    loop.frame = std::move(frame);
    loop.asleep = false;
    // 0 frames per second: at the browser's animation frames. No simulated endless loop, so
    // main() returns and the runtime stays up.
    emscripten_set_main_loop(RunFrame, 0, false);
}

void SleepMainLoop(std::optional<int> milliseconds) {
    Loop& loop = TheLoop();
    if (!loop.frame || loop.asleep) {
        return;
    }
    loop.asleep = true;
    ++loop.sleeps;
    emscripten_pause_main_loop();
    if (milliseconds) {
        emscripten_async_call(WakeAfterSleep, reinterpret_cast<void*>(loop.sleeps), *milliseconds);
    }
}

void WakeMainLoop() {
    Loop& loop = TheLoop();
    if (!loop.asleep) {
        return;
    }
    loop.asleep = false;
    emscripten_resume_main_loop();
}

}  // namespace platform::web
