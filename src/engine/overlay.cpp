// The overlay facade: the current engine's backend and whether its overlay pass is running.
#include <utility>

#include "engine/backend_slot.h"
#include "engine/headless/headless_overlay.h"
#include "engine/overlay_pass.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/overlay_backend.h"

namespace platform {

namespace {
// Kept per engine through Engine::Local, with the headless backend in place from the start.
struct OverlayState {
    BackendSlot<OverlayBackend> backend{"Overlay", std::make_shared<HeadlessOverlay>()};
    bool inPass = false;
};

OverlayState& State(Engine& engine) {
    return engine.Local<OverlayState>();
}
}  // namespace

void Overlay::Label(const OverlayRect& rect, std::string_view text, const OverlayStyle& style) {
    OverlayState& state = State(Engine::Current());
    // The flag is set when an OverlayPass opens and cleared when it ends, so a label drawn outside
    // a pass throws instead of reaching the backend.
    if (!state.inPass) {
        throw InvalidOperationError("Overlay labels are drawn only from an OnOverlay hook");
    }
    state.backend->Label({.rect = rect, .text = std::string(text), .style = style});
}

void Overlay::SetBackend(std::shared_ptr<OverlayBackend> backend) {
    State(Engine::Current()).backend.Install(std::move(backend));
}

OverlayBackend& Overlay::Backend() {
    return *State(Engine::Current()).backend;
}

detail::OverlayPass::OverlayPass(Engine& engine) : engine_(engine) {
    OverlayState& state = State(engine_);
    state.inPass = true;
    state.backend->BeginFrame();
}

// Uses the engine the pass was opened on, not the current one, so the flag is cleared where it was
// set. As a destructor it also runs when an exception leaves the scope of the pass.
detail::OverlayPass::~OverlayPass() {
    State(engine_).inPass = false;
}

}  // namespace platform
