/*
 * Keeps a shared text only when built with a share sheet.
 */
#include "engine/headless/headless_clipboard.h"

namespace platform {

bool HeadlessClipboard::OpenShareSheet(const std::string& text) {
    if (hasShareSheet_) {
        shared_.push_back(text);
    }
    return hasShareSheet_;
}

}  // namespace platform
