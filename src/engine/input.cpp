/*
 * Turns injected keys and text into per-frame input. Each injection is stamped with the next
 * frame's number, and the queries compare stamps with the current frame, so input is visible for
 * exactly one frame, to every reader, without a reset step. The state belongs to the current
 * engine.
 */
#include "platform/input.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine.h"

namespace platform::Input {

namespace {
// Sizes the array by DownArrow, so it must stay the highest Key value; a higher one would make
// at() throw.
constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::DownArrow) + 1;

// The frame in which each key last went down; frames count from 1, so 0 is never.
struct KeyboardState {
    std::array<std::uint64_t, kKeyCount> downInFrame{};
    std::uint64_t claimedInFrame = 0;
    // Typed input with the frame it belongs to; earlier frames' entries go at the next injection.
    std::vector<std::pair<std::uint64_t, TypedInput>> typed;
};

KeyboardState& Keyboard() {
    return Engine::Current().Local<KeyboardState>();
}

void Type(TypedInput input) {
    KeyboardState& keyboard = Keyboard();
    const std::uint64_t frame = Engine::Current().FrameCount();
    // Injecting in frame 5 drops entries for frame 4, keeps those for 5, which may still be read,
    // and adds one for 6.
    std::erase_if(keyboard.typed, [frame](const auto& entry) { return entry.first < frame; });
    keyboard.typed.emplace_back(frame + 1, std::move(input));
}
}  // namespace

bool GetKeyDown(Key key) {
    const std::uint64_t frame = Engine::Current().FrameCount();
    const KeyboardState& keyboard = Keyboard();
    // Before the first frame the count is 0, which would match every key not yet pressed.
    return frame != 0 && keyboard.claimedInFrame != frame &&
           keyboard.downInFrame.at(static_cast<std::size_t>(key)) == frame;
}

void InjectKeyDown(Key key) {
    Keyboard().downInFrame.at(static_cast<std::size_t>(key)) = Engine::Current().FrameCount() + 1;
    Type({.text = {}, .key = key});
}

// Adds typed input without a key-down stamp, so GetKeyDown does not report repeats.
void InjectKeyRepeat(Key key) {
    Type({.text = {}, .key = key});
}

void InjectText(std::string_view text) {
    if (!text.empty()) {
        Type({.text = std::string(text), .key = std::nullopt});
    }
}

std::vector<TypedInput> TypedThisFrame() {
    const std::uint64_t frame = Engine::Current().FrameCount();
    std::vector<TypedInput> typed;
    for (const auto& [inFrame, input] : Keyboard().typed) {
        if (inFrame == frame) {
            typed.push_back(input);
        }
    }
    return typed;
}

// Hides key presses from later GetKeyDown calls this frame; TypedThisFrame still returns them. The
// claim lapses when the frame number moves on.
void ClaimKeyboard() {
    Keyboard().claimedInFrame = Engine::Current().FrameCount();
}

}  // namespace platform::Input
