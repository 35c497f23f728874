#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/level_check.h"
#include "core/waves_level.h"

// What a player can reach in a level, counted by sets of wave buttons switched on.
//
// A set solves the level when the sum of its waves, clamped to the answer bounds, equals the
// target exactly, as the game compares it. Every wave button keeps its own shift: the offset
// control moves the wave switched on last, and a wave switched off and on again brings its
// shift back, so any rotation 0 ... sections - 1 of every wave in a set is reachable, one drag
// per shifted wave.
// A set of wave buttons that solves a level: the waves' positions in button order, and how far
// the offset control moves each (its OffsetWave offset; 0 unshifted).
struct SolvingSet {
    std::vector<std::int32_t> waves;
    std::vector<std::int32_t> shifts;

    friend bool operator==(const SolvingSet&, const SolvingSet&) = default;
};

// The most sets LevelSolutions lists of each kind; the counts go on beyond.
inline constexpr std::size_t kMaxListedSets = 16;

struct LevelSolutions {
    std::int32_t waves = 0;
    std::int32_t answers = 0;
    std::int32_t sections = 0;
    // Sets that solve with every wave unshifted.
    std::int64_t atOffsetZero = 0;
    // Further sets that solve only with some of their waves shifted.
    std::int64_t withShifts = 0;
    // Taps plus drags of the easiest of those, 0 when there is none, and that set.
    std::int32_t fewestShiftedActions = 0;
    SolvingSet easiestShifted;
    // The first kMaxListedSets of each kind in set order (by the bits of their positions), each
    // shifted one with its fewest shifted waves.
    std::vector<SolvingSet> solvingSets;
    std::vector<SolvingSet> shiftedSets;
    // Taps of the easiest unshifted solution, 0 when there is none.
    std::int32_t fewestTaps = 0;
    // Sets other than solutions, no larger than the easiest one, that miss the target unshifted
    // in exactly one section: the ones a player has to look at twice.
    std::int64_t nearMisses = 0;
    // The expected number of sets a player tries before the solution, trying smaller sets first
    // and the sets of one size in random order, plus how much the sets no larger than the
    // solution look like it (each 1 / the sections it misses: a near miss counts 1, a set
    // wrong in 4 sections 1/4), times sections / 4. The second part tells apart levels of one
    // shape. 0 when nothing solves unshifted.
    double difficulty = 0;
};

// The most waves a level may have for the solver: every set of them is looked at.
inline constexpr std::int32_t kMaxSolvedWaves = 16;

// Counts the solutions of `level` with its sums clamped to [limits.minSample,
// limits.maxSample], as the puzzle scene clamps them. Throws ArgumentError for a level the game
// could not play: a wave or the answer without samples, waves of another length than the answer, or
// more than kMaxSolvedWaves waves.
LevelSolutions SolveLevel(const WavesLevel& level, const LevelLimits& limits);

// The sets, "wave 2; waves 0 + 3 shifted 1", with "; and N more" when `count` is more.
std::string NameSets(const std::vector<SolvingSet>& sets, std::int64_t count);

// What keeps the level from having one clear answer, one sentence each, phrased to follow a
// "level 3: " prefix and naming the sets; empty when exactly one set solves it unshifted and no
// shifted set takes fewer taps and drags than that set's taps.
std::vector<std::string> FindSolutionProblems(const LevelSolutions& solutions);
