// The primary pointer of the current engine. Injected events wait, tagged with the frame they
// belong to, and are applied when that frame first reads the pointer.
#include <cstdint>
#include <vector>

#include "engine/ui_pointer_dispatch.h"
#include "platform/engine.h"
#include "platform/input.h"

namespace platform::Input {

namespace {
enum class PointerChange { Down, Move, Up };

struct PendingPointerEvent {
    std::uint64_t frame;
    PointerChange change;
    Vec2 position;
};

struct PointerState {
    std::vector<PendingPointerEvent> pending;
    // The frame whose events are applied; frames count from 1, so 0 is none yet.
    std::uint64_t appliedFrame = 0;
    bool down = false;
    bool up = false;
    bool held = false;
    Vec2 position;
};

void Apply(PointerState& state, const PendingPointerEvent& event, bool inThisFrame) {
    state.position = event.position;
    if (event.change == PointerChange::Down) {
        state.held = true;
        state.down = state.down || inThisFrame;
    } else if (event.change == PointerChange::Up) {
        state.held = false;
        state.up = state.up || inThisFrame;
    }
}

// The state of the current frame. Events of frames that nobody read still move the pointer,
// but their presses are over.
const PointerState& Current() {
    Engine& engine = Engine::Current();
    PointerState& state = engine.Local<PointerState>();
    const std::uint64_t frame = engine.FrameCount();
    if (state.appliedFrame != frame) {
        state.appliedFrame = frame;
        state.down = false;
        state.up = false;
        std::size_t applied = 0;
        // Events are injected in frame order, so the due ones come first.
        while (applied < state.pending.size() && state.pending[applied].frame <= frame) {
            Apply(state, state.pending[applied], state.pending[applied].frame == frame);
            ++applied;
        }
        state.pending.erase(state.pending.begin(),
                            state.pending.begin() + static_cast<std::ptrdiff_t>(applied));
    }
    return state;
}

void Inject(PointerChange change, Vec2 position) {
    Engine& engine = Engine::Current();
    engine.Local<PointerState>().pending.push_back({engine.FrameCount() + 1, change, position});
    detail::InstallUiPointerDispatch(engine);
}
}  // namespace

bool GetPointerDown() {
    return Current().down;
}

bool GetPointerUp() {
    return Current().up;
}

bool GetPointer() {
    return Current().held;
}

Vec2 PointerPosition() {
    return Current().position;
}

void InjectPointerDown(Vec2 position) {
    Inject(PointerChange::Down, position);
}

void InjectPointerMove(Vec2 position) {
    Inject(PointerChange::Move, position);
}

void InjectPointerUp(Vec2 position) {
    Inject(PointerChange::Up, position);
}

}  // namespace platform::Input
