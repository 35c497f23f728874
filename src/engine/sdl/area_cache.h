#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::sdl {

// Drawings of small areas of an image, kept by the bytes of everything drawn there
// (FramePicture::AddAreaKey), so that a picture that comes back, such as the steps of a pulsing
// glow, is copied instead of drawn again: copying a kept drawing gives exactly the pixels drawing
// gave. Holds at most a bound of bytes (pixels and keys), forgetting the drawings used longest ago.
class AreaCache {
  public:
    explicit AreaCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~AreaCache();
    AreaCache(const AreaCache&) = delete;
    AreaCache& operator=(const AreaCache&) = delete;

    // Forgets every drawing and holds at most `bytes` from now on.
    void Reset(std::size_t bytes);

    // Copies the drawing kept for `key` into `area` of the renderer's target; false, and nothing
    // drawn, when none is kept.
    bool Draw(const std::string& key, const SDL_Rect& area);

    // Keeps what `area` of the renderer's target (the window or an image) holds now, for `key`,
    // in the target's own format. Nothing is kept for an area larger than the bound.
    void Keep(std::string key, const SDL_Rect& area);

    // Pixels and keys held.
    std::size_t Bytes() const { return bytes_; }

  private:
    struct Drawing {
        SDL_Texture* image;
        std::size_t bytes;
        std::uint64_t lastUse;
    };

    void Forget(std::unordered_map<std::string, Drawing>::iterator at);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Drawing> drawings_;
    std::size_t bound_ = 0;
    std::size_t bytes_ = 0;
    std::uint64_t uses_ = 0;
    // Room for the pixels read.
    std::vector<unsigned char> pixels_;
};

}  // namespace platform::sdl
