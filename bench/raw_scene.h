#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

// What the frame and start-up baselines share: SDL's video on whatever driver the environment
// names, a 540 × 960 window with its renderer, and SDL_ttf with the game's UI font.
struct RawWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    TTF_Font* font = nullptr;

    RawWindow() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
            throw std::runtime_error(std::string("Cannot start SDL: ") + SDL_GetError());
        }
        window = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        // As the game asks: SDL's software renderer draws straight into the window's pixels.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        font = TTF_OpenFont(ZARVELLO_UI_FONT_FILE, 36);
        if (!renderer || !font) {
            throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    ~RawWindow() {
        TTF_CloseFont(font);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_Quit();
    }
    RawWindow(const RawWindow&) = delete;
    RawWindow& operator=(const RawWindow&) = delete;
};
