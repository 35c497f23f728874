/*
 * Keeps one engine's choice for the next puzzle visit in two slots: storing one empties the other,
 * so at most one is set, and taking a choice empties its slot.
 */
#include "puzzle/level_choice.h"

#include "platform/engine.h"

namespace {
struct LevelChoiceState {
    std::optional<std::int32_t> replay;
    std::optional<OutsideLevel> outside;
};

LevelChoiceState& State() {
    return platform::Engine::Current().Local<LevelChoiceState>();
}
}  // namespace

namespace LevelChoice {

void ReplayNext(std::int32_t level) {
    State().replay = level;
    State().outside.reset();
}

std::optional<std::int32_t> TakeReplay() {
    std::optional<std::int32_t> level = State().replay;
    State().replay.reset();
    return level;
}

void PlayNext(OutsideLevel level) {
    State().outside = std::move(level);
    State().replay.reset();
}

std::optional<OutsideLevel> TakeOutsideLevel() {
    std::optional<OutsideLevel> level = std::move(State().outside);
    // Moving out of an optional leaves it holding a moved-from level, so only this reset empties
    // the slot.
    State().outside.reset();
    return level;
}

}  // namespace LevelChoice
