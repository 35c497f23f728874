#pragma once

#include <cstdint>

#include "platform/post_processing_backend.h"

namespace platform {

// No screen: keeps the passes of the last frame submitted, so that tests read back what each
// pass was given.
class HeadlessPostProcessing final : public PostProcessingBackend {
  public:
    void Submit(const CommandList& frame) override;

    const CommandList& LastFrame() const { return last_; }
    // Frames submitted so far.
    std::uint64_t Submitted() const { return submitted_; }

  private:
    CommandList last_;
    std::uint64_t submitted_ = 0;
};

}  // namespace platform
