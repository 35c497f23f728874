#include <string>

#include "core/level_check.h"
#include "core/level_file.h"
#include "core/level_solver.h"
#include "levels_tool.h"

int RunCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
    const WavesLevels levels = ReadLevelFile(options.file);

    std::size_t broken = 0;
    for (std::size_t i = 0; i < levels.levels.size(); ++i) {
        auto problems = FindLevelProblems(levels.levels[i], options.limits);
        if (options.solutions && problems.empty()) {
            for (std::string& problem :
                 FindSolutionProblems(SolveLevel(levels.levels[i], options.limits))) {
                problems.push_back(std::move(problem));
            }
        }
        for (const std::string& problem : problems) {
            out << "level " << i << ": " << problem << "\n";
        }
        broken += !problems.empty();
    }
    if (broken > 0) {
        err << "zarvello-levels: " << options.file << ": " << broken << " of "
            << levels.levels.size() << " levels are broken\n";
        return kExitFailed;
    }
    out << options.file << ": all " << levels.levels.size() << " levels are playable"
        << (options.solutions ? ", each with one answer" : "") << "\n";
    return kExitOk;
}
