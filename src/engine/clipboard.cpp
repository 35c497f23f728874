/*
 * Copies, reads and shares text through the current engine's clipboard backend, which is the
 * headless one until SetBackend installs another.
 */
#include <memory>
#include <string>

#include "engine/backend_slot.h"
#include "engine/headless/headless_clipboard.h"
#include "platform/clipboard_backend.h"
#include "platform/engine.h"

namespace platform {

namespace {
struct ClipboardState {
    BackendSlot<ClipboardBackend> backend{"Clipboard", std::make_shared<HeadlessClipboard>()};
};

ClipboardState& State() {
    return Engine::Current().Local<ClipboardState>();
}
}  // namespace

namespace Clipboard {

void SetText(std::string_view text) {
    State().backend->SetText(std::string(text));
}

std::string Text() {
    return State().backend->Text();
}

Shared Share(std::string_view text) {
    // When the backend reports that no share sheet opened, the text is copied instead, and the
    // result tells the caller which of the two happened.
    if (State().backend->OpenShareSheet(std::string(text))) {
        return Shared::ShareSheet;
    }
    SetText(text);
    return Shared::Clipboard;
}

void SetBackend(std::shared_ptr<ClipboardBackend> backend) {
    State().backend.Install(std::move(backend));
}

ClipboardBackend& Backend() {
    return *State().backend;
}

}  // namespace Clipboard

}  // namespace platform
