#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace platform::sdl {

// Rendered labels as textures, kept while they are drawn every frame: a label is rendered again
// only when its text, size or wrap width changes.
class TextCache {
  public:
    struct Label {
        SDL_Texture* texture;
        int width;
        int height;
    };

    // `font` is a TrueType font's bytes, which must outlive the cache. Throws FormatError with
    // SDL_ttf's reason when they hold no font.
    TextCache(SDL_Renderer* renderer, std::string_view font);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // White text, centred line by line and wrapped at `wrapWidth` pixels, for colour modulation
    // by the caller. Null for empty text or when rendering fails (logged once per label).
    const Label* Get(std::string_view text, int pixelSize, int wrapWidth);
    // Frees the labels not asked for since the previous call.
    void EndFrame();
    // How many labels have been rendered since the cache was made.
    std::uint64_t Renders() const { return renders_; }

  private:
    struct Entry {
        Label label;
        bool usedThisFrame;
    };

    SDL_Renderer* renderer_;
    TTF_Font* font_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::uint64_t renders_ = 0;
};

}  // namespace platform::sdl
