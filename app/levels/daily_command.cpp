#include "generation/daily_level.h"
#include "levels_tool.h"

int RunDaily(const DailyOptions& options, std::ostream& out, std::ostream&) {
    WavesLevels levels;
    for (const std::int32_t day : options.days) {
        levels.levels.push_back(DailyLevel(day));
    }
    WriteLevels(levels, options.output, out);
    return kExitOk;
}
