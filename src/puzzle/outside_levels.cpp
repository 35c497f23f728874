/*
 * Decodes a level code and stores the level for the next visit; the decoding comes first, so when
 * it throws, an earlier choice stays as it was.
 */
#include "puzzle/outside_levels.h"

#include <string>

#include "core/level_code.h"
#include "puzzle/level_choice.h"

void PlayLevelCodeNext(std::string_view code, const LevelLimits& limits) {
    LevelChoice::PlayNext(
        {.level = DecodeLevel(code, limits), .code = std::string(code), .day = std::nullopt});
}
