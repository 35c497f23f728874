#include "core/level_solver.h"

#include <bit>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "core/board.h"
#include "platform/errors.h"

namespace {

using Samples = std::vector<float>;

// The sums a section may take: the clamp maps exactly these onto the target's sample. Only the
// shift search's pruning reads them; whether a sum solves is SectionSolved's to say.
struct Accepted {
    float low = 0;
    float high = 0;
};

std::vector<Accepted> AcceptedSums(const Samples& target, SumBounds bounds) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const float low = bounds.low;
    const float high = bounds.high;
    std::vector<Accepted> accepted;
    for (const float t : target) {
        Accepted range{kInfinity, -kInfinity};  // empty: a target outside the bounds
        if (t >= low && t <= high) {
            range = {t, t};
        }
        if (t == high) {
            range.high = kInfinity;
        }
        if (t == low) {
            range.low = -kInfinity;
        }
        accepted.push_back(range);
    }
    return accepted;
}

// Sections of the sum that miss the target.
std::int32_t Misses(const Samples& target, const Samples& sum, SumBounds bounds) {
    std::int32_t misses = 0;
    for (std::size_t j = 0; j < sum.size(); ++j) {
        misses += !SectionSolved(sum[j], target[j], bounds);
    }
    return misses;
}

// One wave as the offset control can leave it: the unshifted samples first, then every other
// rotation that looks different (a rotation equal to an earlier one is never worth a drag).
struct Shifts {
    std::vector<Samples> rotations;
    // The offset that gives each rotation.
    std::vector<std::int32_t> offsets;
    float min = 0;
    float max = 0;
    float total = 0;
};

Shifts ShiftsOf(const Wave& wave) {
    Shifts shifts;
    for (std::int32_t offset = 0; offset < wave.Length(); ++offset) {
        const Samples rotation = wave.OffsetWave(offset).Points();
        bool seen = false;
        for (const Samples& earlier : shifts.rotations) {
            seen = seen || earlier == rotation;
        }
        if (!seen) {
            shifts.rotations.push_back(rotation);
            shifts.offsets.push_back(offset);
        }
    }
    shifts.min = wave.Min();
    shifts.max = wave.Max();
    for (const float sample : wave.Points()) {
        shifts.total += sample;
    }
    return shifts;
}

// The fewest shifted waves that make one set solve, searched depth first over its members'
// rotations; a branch ends once the rest of the set can no longer reach every section.
class ShiftSearch {
  public:
    ShiftSearch(const std::vector<Shifts>& shifts, const Samples& target, SumBounds bounds)
        : shifts_(shifts),
          target_(target),
          bounds_(bounds),
          accepted_(AcceptedSums(target, bounds)) {}

    // 0 when no shift makes the set solve.
    std::int32_t FewestShifted(std::uint32_t set) {
        members_.clear();
        for (std::uint32_t rest = set; rest != 0; rest &= rest - 1) {
            members_.push_back(static_cast<std::size_t>(std::countr_zero(rest)));
        }
        // Rotations keep a wave's total, so the set's total must fit the accepted totals.
        float total = 0;
        float lowest = 0;
        float highest = 0;
        for (const std::size_t m : members_) {
            total += shifts_[m].total;
        }
        for (const Accepted& range : accepted_) {
            lowest += range.low;
            highest += range.high;
        }
        if (!(total >= lowest && total <= highest)) {
            return 0;
        }
        restMin_.assign(members_.size() + 1, 0);
        restMax_.assign(members_.size() + 1, 0);
        for (std::size_t p = members_.size(); p-- > 0;) {
            restMin_[p] = restMin_[p + 1] + shifts_[members_[p]].min;
            restMax_[p] = restMax_[p + 1] + shifts_[members_[p]].max;
        }
        best_ = static_cast<std::int32_t>(members_.size()) + 1;
        partial_.assign(members_.size() + 1, Samples(accepted_.size(), 0));
        choice_.assign(members_.size(), 0);
        Search(0, 0);
        return best_ <= static_cast<std::int32_t>(members_.size()) ? best_ : 0;
    }

    // The set of the last FewestShifted that found one, with the offset of each member.
    SolvingSet Best() const {
        SolvingSet set;
        for (std::size_t p = 0; p < members_.size(); ++p) {
            set.waves.push_back(static_cast<std::int32_t>(members_[p]));
            set.shifts.push_back(shifts_[members_[p]].offsets[bestChoice_[p]]);
        }
        return set;
    }

  private:
    void Search(std::size_t p, std::int32_t shifted) {
        if (shifted >= best_) {
            return;
        }
        if (p == members_.size()) {
            if (SumSolves(partial_[p], target_, bounds_)) {
                best_ = shifted;
                bestChoice_ = choice_;
            }
            return;
        }
        const std::vector<Samples>& rotations = shifts_[members_[p]].rotations;
        for (std::size_t r = 0; r < rotations.size() && best_ > 1; ++r) {
            Samples& next = partial_[p + 1];
            bool reachable = true;
            for (std::size_t j = 0; j < next.size(); ++j) {
                next[j] = partial_[p][j] + rotations[r][j];
                reachable = reachable && next[j] + restMin_[p + 1] <= accepted_[j].high &&
                            next[j] + restMax_[p + 1] >= accepted_[j].low;
            }
            if (reachable) {
                choice_[p] = r;
                Search(p + 1, shifted + (r > 0 ? 1 : 0));
            }
        }
    }

    const std::vector<Shifts>& shifts_;
    const Samples& target_;
    SumBounds bounds_;
    std::vector<Accepted> accepted_;
    std::vector<std::size_t> members_;
    std::vector<float> restMin_;
    std::vector<float> restMax_;
    std::vector<Samples> partial_;
    // The rotation taken of each member on the way down, and on the way to the best.
    std::vector<std::size_t> choice_;
    std::vector<std::size_t> bestChoice_;
    std::int32_t best_ = 0;
};

SolvingSet Unshifted(std::uint32_t set) {
    SolvingSet solving;
    for (std::uint32_t rest = set; rest != 0; rest &= rest - 1) {
        solving.waves.push_back(std::countr_zero(rest));
        solving.shifts.push_back(0);
    }
    return solving;
}

std::string Named(const SolvingSet& set) {
    std::string text = set.waves.size() == 1 ? "wave " : "waves ";
    for (std::size_t i = 0; i < set.waves.size(); ++i) {
        text += (i > 0 ? " + " : "") + std::to_string(set.waves[i]);
        if (set.shifts[i] != 0) {
            text += " shifted " + std::to_string(set.shifts[i]);
        }
    }
    return text;
}

// Multiplies before dividing, so each step leaves a whole binomial count: Choose(6, 2) goes from 1
// to 5 and then to 5 * 6 / 2 = 15.
double Choose(std::int32_t n, std::int32_t k) {
    double result = 1;
    for (std::int32_t i = 1; i <= k; ++i) {
        result = result * (n - k + i) / i;
    }
    return result;
}

// Equal lengths let the later loops use one section index for waves, sums and ranges alike. The
// cap on waves bounds the tables at 65536 sets and keeps the shift that counts them within 32
// bits. A level with no waves passes and has just the empty set.
void CheckSolvable(const WavesLevel& level, const LevelLimits& limits) {
    if (!level.answer.HasArray() || level.answer.Length() == 0) {
        throw platform::ArgumentError("The level's answer has no samples");
    }
    if (level.waves.size() > static_cast<std::size_t>(kMaxSolvedWaves)) {
        throw platform::ArgumentError("The level has " + std::to_string(level.waves.size()) +
                                      " waves; the solver takes at most " +
                                      std::to_string(kMaxSolvedWaves));
    }
    for (std::size_t i = 0; i < level.waves.size(); ++i) {
        if (!level.waves[i].HasArray() || level.waves[i].Length() != level.answer.Length()) {
            throw platform::ArgumentError("Wave " + std::to_string(i) +
                                          " does not have as many samples as the answer");
        }
    }
    // Negated so that a NaN bound is refused as well.
    if (!(limits.minSample <= limits.maxSample)) {
        throw platform::ArgumentError("The answer bounds' low end is above the high end");
    }
}

}  // namespace

LevelSolutions SolveLevel(const WavesLevel& level, const LevelLimits& limits) {
    CheckSolvable(level, limits);
    const auto n = static_cast<std::int32_t>(level.waves.size());
    const auto sets = std::uint32_t{1} << n;
    const SumBounds bounds{limits.minSample, limits.maxSample};
    const Samples& target = level.answer.Points();

    LevelSolutions result;
    result.waves = n;
    result.answers = static_cast<std::int32_t>(level.answerIDs.size());
    result.sections = level.answer.Length();

    // Every set's unshifted sum, each built from a smaller set's by adding its highest wave, so
    // its waves are added in index order as the board adds them.
    std::vector<Samples> sums(sets, Samples(target.size(), 0));
    std::vector<bool> solves(sets, false);
    for (std::uint32_t set = 0; set < sets; ++set) {
        if (set != 0) {
            const auto last = std::bit_width(set) - 1;
            const Samples& wave = level.waves[static_cast<std::size_t>(last)].Points();
            const Samples& smaller = sums[set ^ (std::uint32_t{1} << last)];
            for (std::size_t j = 0; j < wave.size(); ++j) {
                sums[set][j] = smaller[j] + wave[j];
            }
        }
        solves[set] = SumSolves(sums[set], target, bounds);
        if (solves[set]) {
            ++result.atOffsetZero;
            if (result.solvingSets.size() < kMaxListedSets) {
                result.solvingSets.push_back(Unshifted(set));
            }
            const auto taps = std::popcount(set);
            if (result.fewestTaps == 0 || taps < result.fewestTaps) {
                result.fewestTaps = taps;
            }
        }
    }

    std::vector<Shifts> shifts;
    for (const Wave& wave : level.waves) {
        shifts.push_back(ShiftsOf(wave));
    }
    ShiftSearch search(shifts, target, bounds);
    std::int64_t easiestSolutions = 0;
    // How much the sets a player tries before the answer look like it.
    double resemblance = 0;
    for (std::uint32_t set = 0; set < sets; ++set) {
        const auto size = std::popcount(set);
        if (solves[set]) {
            easiestSolutions += size == result.fewestTaps;
            continue;
        }
        if (size > 0 && size <= result.fewestTaps) {
            const std::int32_t misses = Misses(target, sums[set], bounds);
            result.nearMisses += misses == 1;
            resemblance += 1.0 / misses;
        }
        if (const std::int32_t shifted = search.FewestShifted(set); shifted > 0) {
            ++result.withShifts;
            if (result.shiftedSets.size() < kMaxListedSets) {
                result.shiftedSets.push_back(search.Best());
            }
            const std::int32_t actions = size + shifted;
            if (result.fewestShiftedActions == 0 || actions < result.fewestShiftedActions) {
                result.fewestShiftedActions = actions;
                result.easiestShifted = search.Best();
            }
        }
    }

    if (result.fewestTaps > 0) {
        // Smaller sets all fail; among the sets of the solution's size, the first solution comes
        // at (sets + 1) / (solutions + 1) on average.
        double tries = 0;
        for (std::int32_t size = 1; size < result.fewestTaps; ++size) {
            tries += Choose(n, size);
        }
        tries += (Choose(n, result.fewestTaps) + 1) / static_cast<double>(easiestSolutions + 1);
        result.difficulty = (tries + resemblance) * result.sections / 4;
    }
    return result;
}

std::string NameSets(const std::vector<SolvingSet>& sets, std::int64_t count) {
    std::string text;
    for (const SolvingSet& set : sets) {
        text += (text.empty() ? "" : "; ") + Named(set);
    }
    if (count > static_cast<std::int64_t>(sets.size())) {
        text += "; and " + std::to_string(count - static_cast<std::int64_t>(sets.size())) + " more";
    }
    return text;
}

std::vector<std::string> FindSolutionProblems(const LevelSolutions& solutions) {
    std::vector<std::string> problems;
    if (solutions.atOffsetZero != 1) {
        std::string problem = std::to_string(solutions.atOffsetZero) +
                              " sets of waves solve it unshifted instead of one";
        if (solutions.atOffsetZero > 1) {
            problem += ": " + NameSets(solutions.solvingSets, solutions.atOffsetZero);
        }
        problems.push_back(problem);
    }
    if (solutions.atOffsetZero > 0 && solutions.fewestShiftedActions > 0 &&
        solutions.fewestShiftedActions < solutions.fewestTaps) {
        problems.push_back(
            "shifted waves solve it in " + std::to_string(solutions.fewestShiftedActions) +
            " taps and drags, fewer than the " + std::to_string(solutions.fewestTaps) +
            " taps of the answer: " + Named(solutions.easiestShifted));
    }
    return problems;
}
