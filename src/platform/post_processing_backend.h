#pragma once

#include <memory>

#include "platform/post_processing.h"

namespace platform {

// Draws what the post-processing stack gives it for the main camera.
class PostProcessingBackend {
  public:
    virtual ~PostProcessingBackend() = default;

    // Once per frame: the passes to run over the camera's picture, whose last one writes the
    // screen; empty when no effect is switched on, and the picture goes straight to the screen.
    virtual void Submit(const CommandList& frame) = 0;
};

namespace PostProcessing {

// Replaces the current engine's backend; ArgumentError on null.
void SetBackend(std::shared_ptr<PostProcessingBackend> backend);
// The headless one until another is installed.
PostProcessingBackend& Backend();

}  // namespace PostProcessing

}  // namespace platform
