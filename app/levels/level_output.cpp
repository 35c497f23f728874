/*
 * Writes a level list through WriteLevelFile when a file is named, otherwise as JSON to the
 * stream.
 */
#include "core/level_file.h"
#include "core/waves_level_parser.h"
#include "levels_tool.h"

void WriteLevels(const WavesLevels& levels, const std::optional<std::string>& file,
                 std::ostream& out) {
    if (file) {
        WriteLevelFile(levels, *file);
    } else {
        out << WavesLevelParser::ToJson(levels);
    }
}
