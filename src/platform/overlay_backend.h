#pragma once

#include <memory>

#include "platform/overlay.h"

namespace platform {

// Draws what the overlay pass asks for; a frame's labels replace the previous frame's.
class OverlayBackend {
  public:
    virtual ~OverlayBackend() = default;

    // At the start of every overlay pass, before the first label.
    virtual void BeginFrame() = 0;
    virtual void Label(const OverlayLabel& label) = 0;
};

namespace Overlay {
// Replaces the current engine's backend; ArgumentError on null.
void SetBackend(std::shared_ptr<OverlayBackend> backend);
// The headless one until another is installed.
OverlayBackend& Backend();
}  // namespace Overlay

}  // namespace platform
