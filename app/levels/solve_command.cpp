/*
 * Prints a solving report for each level of one file, then a summary line over the whole file.
 * Each level is checked first, and one with problems gets its first problem printed and is left
 * out of the difficulty figures. The callback updates the running totals as the levels are read,
 * and the summary and exit status are taken from them afterwards.
 */
#include <algorithm>
#include <exception>
#include <iomanip>
#include <ios>
#include <string>

#include "core/level_check.h"
#include "core/level_file.h"
#include "core/level_solver.h"
#include "levels_tool.h"

namespace {

int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    std::string file;
    ParseOptions("solve", arguments, {}, OneFile("solve", file));
    if (file.empty()) {
        throw UsageError("solve needs a FILE");
    }

    // The puzzle scene's: a level beyond them is reported, not solved.
    const LevelLimits limits;
    std::size_t count = 0;
    std::size_t unsolvable = 0;
    std::size_t single = 0;
    std::size_t shifted = 0;
    double lowest = 0;
    double highest = 0;
    double total = 0;
    // Applies to every later difficulty on out, the summary's included; the counts are integers
    // and print unchanged.
    out << std::fixed << std::setprecision(1);
    ReadLevelFileEach(file, [&](WavesLevel level, const ExtraKeys&) {
        // Takes the number before the checks, so skipped levels keep their place in the numbering.
        const std::size_t i = count++;
        const std::vector<std::string> problems = FindLevelProblems(level, limits);
        if (!problems.empty()) {
            out << "level " << i << ": " << problems.front() << "\n";
            ++unsolvable;
            return;
        }
        const LevelSolutions s = SolveLevel(level, limits);
        out << "level " << i << ": waves " << s.waves << ", answers " << s.answers << ", sections "
            << s.sections << ", solutions " << s.atOffsetZero << ", with shifts " << s.withShifts
            << ", difficulty " << s.difficulty << "\n";
        if (s.atOffsetZero > 0) {
            out << "  solved by " << NameSets(s.solvingSets, s.atOffsetZero) << "\n";
        }
        if (s.withShifts > 0) {
            out << "  solved shifted by " << NameSets(s.shiftedSets, s.withShifts) << "\n";
        }
        // Each comparison adds 1 when true and 0 when false.
        single += s.atOffsetZero == 1;
        shifted += s.withShifts > 0;
        // i equals unsolvable only while every earlier level was skipped, which marks the first
        // level to be solved. With levels 0 and 1 skipped, level 2 has i = 2 and unsolvable = 2
        // and sets lowest; at level 3 the two differ and the minimum is taken. Without this, the
        // initial 0 would remain the lowest.
        lowest = i == unsolvable ? s.difficulty : std::min(lowest, s.difficulty);
        highest = std::max(highest, s.difficulty);
        total += s.difficulty;
    });
    // Counts the levels given to SolveLevel, however many solutions it found; it is 0 for an empty
    // list, hence the test before dividing.
    const std::size_t solved = count - unsolvable;
    out << file << ": " << count << " levels, " << single << " with one solution, " << shifted
        << " also solved by shifts, difficulty " << lowest << " to " << highest << ", mean "
        << (solved > 0 ? total / solved : 0.0) << "\n";
    if (unsolvable > 0) {
        err << "zarvello-levels: " << file << ": " << unsolvable
            << " levels cannot be solved as they stand\n";
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

const LevelsCommand kSolveCommand{
    "solve",
    "usage: zarvello-levels solve FILE\n"
    "\n"
    "Prints, per level, its waves, answer waves, sections, how many sets of waves solve it\n"
    "unshifted and how many further sets solve it shifted, and its difficulty; then each set\n"
    "(up to 16 of each kind) by its waves' positions from 0, with the offset of each shifted\n"
    "wave. A level the puzzle scene cannot play is named with its problem instead.\n",
    Run,
};
