/*
 * Keeps pixels read back from a renderer's target as static textures, found by a string key and
 * held within a bound of bytes. Draw copies a hit and marks it as just used; after a miss the
 * caller can draw the area itself and pass it to Keep, which evicts the least recently used
 * entries to make room. The bound starts at zero, so Keep stores nothing until Reset has set one.
 */
#include "engine/sdl/area_cache.h"

#include <algorithm>
#include <utility>

namespace platform::sdl {

AreaCache::~AreaCache() {
    Reset(0);
}

void AreaCache::Reset(std::size_t bytes) {
    for (auto& [key, drawing] : drawings_) {
        SDL_DestroyTexture(drawing.image);
    }
    drawings_.clear();
    bytes_ = 0;
    bound_ = bytes;
}

bool AreaCache::Draw(const std::string& key, const SDL_Rect& area) {
    const auto found = drawings_.find(key);
    if (found == drawings_.end()) {
        return false;
    }
    found->second.lastUse = ++uses_;
    SDL_RenderCopy(renderer_, found->second.image, nullptr, &area);
    return true;
}

void AreaCache::Forget(std::unordered_map<std::string, Drawing>::iterator at) {
    SDL_DestroyTexture(at->second.image);
    bytes_ -= at->second.bytes;
    drawings_.erase(at);
}

namespace {
Uint32 TargetFormat(SDL_Renderer* renderer) {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
        SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
    } else if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
        format = SDL_GetWindowPixelFormat(window);
    }
    return format;
}
}  // namespace

void AreaCache::Keep(std::string key, const SDL_Rect& area) {
    const Uint32 format = TargetFormat(renderer_);
    const int pixelBytes = SDL_BYTESPERPIXEL(format);
    // An unknown format has zero bytes a pixel, so it ends the call here just as an empty area
    // does.
    if (area.w <= 0 || area.h <= 0 || pixelBytes == 0) {
        return;
    }
    const int pitch = area.w * pixelBytes;
    // A 32 by 16 area at 4 bytes a pixel with a 100-byte key counts 128 * 16 + 100 = 2148 bytes.
    const std::size_t bytes =
        static_cast<std::size_t>(pitch) * static_cast<std::size_t>(area.h) + key.size();
    if (bytes > bound_) {
        return;
    }
    pixels_.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(area.h));
    if (SDL_RenderReadPixels(renderer_, &area, format, pixels_.data(), pitch) != 0) {
        return;
    }
    SDL_Texture* image =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, area.w, area.h);
    if (!image) {
        return;
    }
    SDL_UpdateTexture(image, nullptr, pixels_.data(), pitch);
    // Copied back as it is, alpha and all.
    SDL_SetTextureBlendMode(image, SDL_BLENDMODE_NONE);
    // emplace would leave an existing entry in place, so the old one has to go first.
    if (const auto same = drawings_.find(key); same != drawings_.end()) {
        Forget(same);
    }
    // Ends at the latest with the map empty: bytes_ is then 0, and bytes alone fits the bound.
    while (bytes_ + bytes > bound_) {
        Forget(std::min_element(
            drawings_.begin(), drawings_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; }));
    }
    bytes_ += bytes;
    drawings_.emplace(std::move(key), Drawing{image, bytes, ++uses_});
}

}  // namespace platform::sdl
