#include "generation/endless_levels.h"
#include "levels_tool.h"

int RunEndless(const EndlessOptions& options, std::ostream& out, std::ostream&) {
    WavesLevels levels;
    for (std::int32_t i = 0; i < options.count; ++i) {
        levels.levels.push_back(EndlessLevel(options.first + i));
    }
    WriteLevels(levels, options.output, out);
    return kExitOk;
}
