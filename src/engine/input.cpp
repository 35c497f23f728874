#include "platform/input.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/engine.h"

namespace platform::Input {

namespace {
constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::DownArrow) + 1;

// The frame in which each key last went down; frames count from 1, so 0 is never.
struct KeyboardState {
    std::array<std::uint64_t, kKeyCount> downInFrame{};
};

std::uint64_t& DownInFrame(Key key) {
    return Engine::Current().Local<KeyboardState>().downInFrame.at(static_cast<std::size_t>(key));
}
}  // namespace

bool GetKeyDown(Key key) {
    const std::uint64_t frame = Engine::Current().FrameCount();
    return frame != 0 && DownInFrame(key) == frame;
}

void InjectKeyDown(Key key) {
    DownInFrame(key) = Engine::Current().FrameCount() + 1;
}

}  // namespace platform::Input
