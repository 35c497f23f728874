/*
 * Holds at most one picked level per engine between two scene visits; a later pick replaces an
 * earlier one.
 */
#include "puzzle/level_choice.h"

#include "platform/engine.h"

namespace {
struct LevelChoiceState {
    std::optional<std::int32_t> replay;
};

LevelChoiceState& State() {
    return platform::Engine::Current().Local<LevelChoiceState>();
}
}  // namespace

namespace LevelChoice {

void ReplayNext(std::int32_t level) {
    State().replay = level;
}

std::optional<std::int32_t> TakeReplay() {
    // Copied before the reset, so a second call returns nothing.
    std::optional<std::int32_t> level = State().replay;
    State().replay.reset();
    return level;
}

}  // namespace LevelChoice
