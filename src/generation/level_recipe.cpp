/*
 * Passes a recipe's numbers to a fresh LevelsGenerator and, where a unique answer is needed, lets
 * one draw through only if the level checks and the solver report no problems.
 */
#include "generation/level_recipe.h"

#include "core/level_check.h"
#include "core/level_solver.h"
#include "generation/levels_generator.h"

WavesLevel DrawLevel(const LevelRecipe& recipe, platform::RandomSource& random) {
    const LevelsGenerator generator;
    // The recipe lists waves before answers, but the generator takes answers first; both are
    // 32-bit integers, so a swap would still compile.
    return generator.GenerateLevel(recipe.sections, recipe.answers, recipe.waves, recipe.range,
                                   recipe.values, random);
}

std::optional<WavesLevel> DrawLevelWithOneAnswer(const LevelRecipe& recipe,
                                                 platform::RandomSource& random) {
    WavesLevel level = DrawLevel(recipe, random);
    // The puzzle scene's limits are the checks' defaults.
    const LevelLimits limits;
    // The solver runs only on a level that passed the first check.
    if (FindLevelProblems(level, limits).empty() &&
        FindSolutionProblems(SolveLevel(level, limits)).empty()) {
        return level;
    }
    // A rejected draw has still advanced `random`, so calling again with the same source tries
    // further numbers.
    return std::nullopt;
}
