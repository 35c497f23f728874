#pragma once

#include <cstdint>
#include <optional>

// A solved level the player picked from the level list, for the next visit of the puzzle scene
// to replay instead of the level at the player's progress. Per engine; the visit takes it.
namespace LevelChoice {

void ReplayNext(std::int32_t level);
// The picked level, cleared: the visit after a replay goes back to the progress.
std::optional<std::int32_t> TakeReplay();

}  // namespace LevelChoice
