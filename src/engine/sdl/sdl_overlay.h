#pragma once

#include <SDL.h>

#include <vector>

#include "engine/sdl/screen_mapping.h"
#include "engine/sdl/text_cache.h"
#include "platform/overlay_backend.h"

namespace platform::sdl {

// Keeps the labels of the latest overlay pass and draws them over the UI, every frame the
// window is drawn, until the next pass replaces them.
class SdlOverlay final : public OverlayBackend {
  public:
    void BeginFrame() override { labels_.clear(); }
    void Label(const OverlayLabel& label) override { labels_.push_back(label); }
    const std::vector<OverlayLabel>& Labels() const { return labels_; }

    // Each label's text from its rectangle's top left, wrapped at its width and cut at its
    // edges, in its style's colour.
    void Draw(SDL_Renderer* renderer, const ScreenMapping& mapping, TextCache& text) const;

  private:
    std::vector<OverlayLabel> labels_;
};

}  // namespace platform::sdl
