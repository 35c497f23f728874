#include <algorithm>
#include <exception>
#include <iomanip>
#include <ios>
#include <string>

#include "core/level_file.h"
#include "core/level_solver.h"
#include "levels_tool.h"

int RunSolve(const SolveOptions& options, std::ostream& out, std::ostream& err) {
    const WavesLevels levels = ReadLevelFile(options.file);

    std::size_t unsolvable = 0;
    std::size_t single = 0;
    std::size_t shifted = 0;
    double lowest = 0;
    double highest = 0;
    double total = 0;
    out << std::fixed << std::setprecision(1);
    for (std::size_t i = 0; i < levels.levels.size(); ++i) {
        LevelSolutions s;
        try {
            s = SolveLevel(levels.levels[i], LevelLimits{});
        } catch (const std::exception& error) {
            out << "level " << i << ": " << error.what() << "\n";
            ++unsolvable;
            continue;
        }
        out << "level " << i << ": waves " << s.waves << ", answers " << s.answers << ", sections "
            << s.sections << ", solutions " << s.atOffsetZero << ", with shifts " << s.withShifts
            << ", difficulty " << s.difficulty << "\n";
        single += s.atOffsetZero == 1;
        shifted += s.withShifts > 0;
        lowest = i == unsolvable ? s.difficulty : std::min(lowest, s.difficulty);
        highest = std::max(highest, s.difficulty);
        total += s.difficulty;
    }
    const std::size_t solved = levels.levels.size() - unsolvable;
    out << options.file << ": " << levels.levels.size() << " levels, " << single
        << " with one solution, " << shifted << " also solved by shifts, difficulty " << lowest
        << " to " << highest << ", mean " << (solved > 0 ? total / solved : 0.0) << "\n";
    if (unsolvable > 0) {
        err << "zarvello-levels: " << options.file << ": " << unsolvable
            << " levels cannot be solved as they stand\n";
        return kExitFailed;
    }
    return kExitOk;
}
