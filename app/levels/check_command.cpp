#include <string>

#include "core/level_check.h"
#include "core/level_file.h"
#include "levels_tool.h"

int RunCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
    const WavesLevels levels = ReadLevelFile(options.file);

    std::size_t broken = 0;
    for (std::size_t i = 0; i < levels.levels.size(); ++i) {
        const auto problems = FindLevelProblems(levels.levels[i], options.limits);
        for (const std::string& problem : problems) {
            out << "level " << i << ": " << problem << "\n";
        }
        broken += !problems.empty();
    }
    if (broken > 0) {
        err << "zarvello-levels: " << options.file << ": " << broken << " of "
            << levels.levels.size() << " levels are broken\n";
        return EXIT_FAILED;
    }
    out << options.file << ": all " << levels.levels.size() << " levels are playable\n";
    return EXIT_OK;
}
