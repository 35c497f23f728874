#pragma once

#include <string_view>

#include "core/level_check.h"

// Levels that come from outside the catalogue, chosen for the next visit of the puzzle scene
// (level_choice.h).

// The level of `code`, checked against the puzzle's `limits`, for the next visit. Throws
// platform::FormatError "level code: ..." for text that is no code of a level the puzzle plays;
// nothing is chosen then.
void PlayLevelCodeNext(std::string_view code, const LevelLimits& limits);
