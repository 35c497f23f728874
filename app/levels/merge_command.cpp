#include "core/level_file.h"
#include "levels_tool.h"

int RunMerge(const MergeOptions& options, std::ostream& out, std::ostream&) {
    WavesLevels merged;
    for (const std::string& file : options.files) {
        WavesLevels levels = ReadLevelFile(file);
        for (WavesLevel& level : levels.levels) {
            merged.levels.push_back(std::move(level));
        }
    }
    WriteLevels(merged, options.output, out);
    return kExitOk;
}
