#pragma once

#include <memory>
#include <string>

#include "platform/clipboard.h"

namespace platform {

// What a clipboard backend implements. The current engine's backend is the headless one
// (engine/headless/headless_clipboard.h) until another is installed.
class ClipboardBackend {
  public:
    virtual ~ClipboardBackend() = default;

    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() = 0;
    // Opens the system's share sheet with the text without waiting; false when there is none.
    virtual bool OpenShareSheet(const std::string& text) = 0;
};

namespace Clipboard {
// Replaces the current engine's backend; ArgumentError on null.
void SetBackend(std::shared_ptr<ClipboardBackend> backend);
// The headless one until another is installed.
ClipboardBackend& Backend();
}  // namespace Clipboard

}  // namespace platform
