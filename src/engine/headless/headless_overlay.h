#pragma once

#include <vector>

#include "platform/overlay_backend.h"

namespace platform {

// The default overlay backend: draws nothing and keeps the labels of the latest pass, so tests
// can read them back.
class HeadlessOverlay final : public OverlayBackend {
  public:
    void BeginFrame() override;
    void Label(const OverlayLabel& label) override;

    const std::vector<OverlayLabel>& Labels() const { return labels_; }

  private:
    std::vector<OverlayLabel> labels_;
};

}  // namespace platform
