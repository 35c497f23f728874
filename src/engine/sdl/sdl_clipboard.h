#pragma once

#include <string>

#include "platform/clipboard_backend.h"

namespace platform::sdl {

// SDL's clipboard on the desktop; in the browser the page's clipboard and, where the browser
// has one, its share sheet (navigator.share).
class SdlClipboard final : public ClipboardBackend {
  public:
    void SetText(const std::string& text) override;
    std::string Text() override;
    bool OpenShareSheet(const std::string& text) override;

#ifdef __EMSCRIPTEN__
  private:
    // The browser lets a page write its clipboard but not read it back at once.
    std::string written_;
#endif
};

}  // namespace platform::sdl
