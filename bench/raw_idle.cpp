// Not a benchmark: the idle baseline of tools/bench-frame.sh. A raw SDL program that draws only
// when something changed: one frame, then it waits for events until it is closed.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "raw_scene.h"

int main() {
    try {
        RawWindow raw;
        bool dirty = true;
        for (;;) {
            if (dirty) {
                SDL_SetRenderDrawColor(raw.renderer, 28, 30, 40, 255);
                SDL_RenderClear(raw.renderer);
                SDL_RenderPresent(raw.renderer);
                dirty = false;
            }
            SDL_Event event;
            if (!SDL_WaitEvent(&event) || event.type == SDL_QUIT) {
                break;
            }
            dirty = event.type == SDL_WINDOWEVENT;
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "raw_idle: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
