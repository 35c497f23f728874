// Not a benchmark: the start-up baseline tools/bench-frame.sh counts under callgrind. A bare
// SDL program: window, renderer and SDL_ttf with the UI font, one label, one presented frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "raw_scene.h"

int main() {
    try {
        RawWindow raw;
        SDL_Surface* text = TTF_RenderUTF8_Blended(raw.font, "Zarvello", {255, 255, 255, 255});
        SDL_Texture* texture = SDL_CreateTextureFromSurface(raw.renderer, text);
        const SDL_Rect where{100, 400, text->w, text->h};
        SDL_FreeSurface(text);
        SDL_SetRenderDrawColor(raw.renderer, 0, 0, 0, 255);
        SDL_RenderClear(raw.renderer);
        SDL_RenderCopy(raw.renderer, texture, nullptr, &where);
        SDL_RenderPresent(raw.renderer);
        SDL_DestroyTexture(texture);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "raw_start: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
