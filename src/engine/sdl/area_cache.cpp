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

void AreaCache::Keep(std::string key, SDL_Texture* source, const SDL_Rect& area) {
    const std::size_t bytes =
        static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) * 4 + key.size();
    if (bytes > bound_ || area.w <= 0 || area.h <= 0) {
        return;
    }
    if (const auto same = drawings_.find(key); same != drawings_.end()) {
        Forget(same);
    }
    while (bytes_ + bytes > bound_) {
        Forget(std::min_element(
            drawings_.begin(), drawings_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; }));
    }
    SDL_Texture* image = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, area.w, area.h);
    if (!image) {
        return;
    }
    // Copied as it is, alpha and all, both ways.
    SDL_SetTextureBlendMode(image, SDL_BLENDMODE_NONE);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, image);
    SDL_RenderCopy(renderer_, source, &area, nullptr);
    SDL_SetRenderTarget(renderer_, target);
    bytes_ += bytes;
    drawings_.emplace(std::move(key), Drawing{image, bytes, ++uses_});
}

}  // namespace platform::sdl
