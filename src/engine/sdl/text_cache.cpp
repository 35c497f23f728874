/*
 * Renders text with SDL_ttf into white textures and keeps them between frames. Get looks a label
 * up, renders it on a miss and marks it used; EndFrame frees the unmarked entries and clears the
 * other marks, so it belongs after all of a frame's Get calls. The cache owns the textures, so a
 * returned Label is good only until its entry is dropped.
 */
#include "engine/sdl/text_cache.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/log.h"

namespace platform::sdl {

namespace {
std::string KeyOf(std::string_view text, int pixelSize, int wrapWidth) {
    // The numbers come first, each ended by a space, so the text cannot blur into them: "Hi" at
    // size 12 and width 300 is "12 300 Hi".
    return std::to_string(pixelSize) + ' ' + std::to_string(wrapWidth) + ' ' + std::string(text);
}
}  // namespace

// The 1 has SDL_ttf close the stream itself; 36 is only the opening size, as Get sets its own.
TextCache::TextCache(SDL_Renderer* renderer, std::string_view font)
    : renderer_(renderer),
      font_(TTF_OpenFontRW(SDL_RWFromConstMem(font.data(), static_cast<int>(font.size())), 1, 36)) {
    if (!font_) {
        throw FormatError(std::string("Cannot open the UI font: ") + TTF_GetError());
    }
    TTF_SetFontWrappedAlign(font_, TTF_WRAPPED_ALIGN_CENTER);
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.label.texture) {
            SDL_DestroyTexture(entry.label.texture);
        }
    }
    TTF_CloseFont(font_);
}

const TextCache::Label* TextCache::Get(std::string_view text, int pixelSize, int wrapWidth) {
    if (text.empty() || pixelSize < 1) {
        return nullptr;
    }
    const std::string key = KeyOf(text, pixelSize, wrapWidth);
    if (auto found = entries_.find(key); found != entries_.end()) {
        found->second.usedThisFrame = true;
        // A failed label that is asked for every frame stays marked, so it is not tried again.
        return found->second.label.texture ? &found->second.label : nullptr;
    }
    // A failed label is remembered as empty, so the warning comes once.
    Entry& entry = entries_[key] = {{nullptr, 0, 0}, true};
    SDL_Surface* surface = nullptr;
    ++renders_;
    if (TTF_SetFontSize(font_, pixelSize) == 0) {
        surface = TTF_RenderUTF8_Blended_Wrapped(font_, std::string(text).c_str(),
                                                 SDL_Color{255, 255, 255, 255},
                                                 static_cast<Uint32>(std::max(wrapWidth, 0)));
    }
    if (surface) {
        entry.label = {SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
        SDL_FreeSurface(surface);
    }
    if (!entry.label.texture) {
        Log::Warning("Cannot draw the text \"" + std::string(text) + "\": " + TTF_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.label.texture, SDL_BLENDMODE_BLEND);
    return &entry.label;
}

void TextCache::EndFrame() {
    for (auto at = entries_.begin(); at != entries_.end();) {
        if (at->second.usedThisFrame) {
            at->second.usedThisFrame = false;
            ++at;
        } else {
            if (at->second.label.texture) {
                SDL_DestroyTexture(at->second.label.texture);
            }
            // The erased entry's iterator is no longer valid, so the loop goes on from the one
            // erase returns.
            at = entries_.erase(at);
        }
    }
}

}  // namespace platform::sdl
