#pragma once

#include "platform/engine.h"

namespace platform::detail {

// The overlay pass of one frame, for its length: labels may be drawn, and the backend has begun
// a new frame.
class OverlayPass {
  public:
    explicit OverlayPass(Engine& engine);
    ~OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;

  private:
    Engine& engine_;
};

}  // namespace platform::detail
