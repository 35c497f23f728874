#pragma once

#include <string>
#include <vector>

#include "platform/clipboard_backend.h"

namespace platform {

// A clipboard of its own, and a share sheet when asked to have one, recording what it was given.
class HeadlessClipboard final : public ClipboardBackend {
  public:
    explicit HeadlessClipboard(bool hasShareSheet = false) : hasShareSheet_(hasShareSheet) {}

    void SetText(const std::string& text) override { text_ = text; }
    std::string Text() override { return text_; }
    bool OpenShareSheet(const std::string& text) override;

    const std::vector<std::string>& Shared() const { return shared_; }

  private:
    bool hasShareSheet_;
    std::string text_;
    std::vector<std::string> shared_;
};

}  // namespace platform
