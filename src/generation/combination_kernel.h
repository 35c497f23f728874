#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/compute.h"

// The compute side of the combination search.

inline constexpr std::int32_t kCombinationThreads = 512;
inline constexpr std::int32_t kCombinationRowLength = 7;
using CombinationRow = std::array<float, kCombinationRowLength>;

// A program of the processor backend holding the kernel "CSMain": the thread with index t below
// the integer "maxTests" forms combination t (combination_enumeration.h) of
// "numberOfComponents" values of the float buffer "ranges" and, if their float sum equals the
// float "targetValue" exactly, appends a row holding them, zero-padded, to "outputValues". A
// dispatch spreads its threads over every core in chunks (platform::CreateCpuComputeProgram).
// It also holds "MarkCombinations", the same search written as a bitmap of the matches, which
// FindCombinationRowsInOrder runs.
std::shared_ptr<platform::ComputeProgram> CreateCombinationSearchProgram();

// Runs "CSMain" of `program` once over every combination of `components` of `values`, with room
// for one fifth of the combinations (rounded half to even), at least one, and returns the rows
// appended, in whatever order the threads appended them. Which rows survive when more
// combinations match than there is room for is not defined. Throws ArgumentOutOfRangeError for
// more than kCombinationRowLength components.
std::vector<CombinationRow> FindCombinationRows(platform::ComputeProgram& program,
                                                std::span<const float> values,
                                                std::int32_t components, float target);

// The rows of one search in the enumeration's order, held as the bitmap of the combinations
// found: a pick rebuilds its one row, so no row is written or copied after the search.
class OrderedCombinationRows {
  public:
    OrderedCombinationRows() = default;
    // Bit i of `marked` (word i / 64, bit i % 64) set for each combination i of `components` of
    // `values` found; `counts`[b] the bits set in words 8b to 8b + 7; both kept alive by
    // `owner`. Throws ArgumentError when there is not one count per 8 words, the last maybe fewer.
    OrderedCombinationRows(std::vector<float> values, std::int32_t components,
                           std::span<const std::uint64_t> marked,
                           std::span<const std::int32_t> counts, std::shared_ptr<const void> owner);
    // The same with the words and counts held here.
    OrderedCombinationRows(std::vector<float> values, std::int32_t components,
                           std::vector<std::uint64_t> marked, std::vector<std::int32_t> counts);

    std::int32_t Count() const { return count_; }
    // Row `index`; throws ArgumentOutOfRangeError outside [0, Count).
    CombinationRow At(std::int32_t index) const;

  private:
    std::vector<float> values_;
    std::int32_t components_ = 0;
    std::shared_ptr<const void> owner_;
    std::span<const std::uint64_t> marked_;
    std::span<const std::int32_t> counts_;
    // The rows before each block of words.
    std::vector<std::int32_t> firsts_;
    std::int32_t count_ = 0;
};

// Every combination FindCombinationRows would find, however many, but the one of all zeros (a
// combination for a target other than 0 always has a value that is not), in the enumeration's
// order: one dispatch on the program's workers, each thread writing one word of the bitmap of
// matches and its count. Same errors.
OrderedCombinationRows FindCombinationRowsInOrder(platform::ComputeProgram& program,
                                                  std::span<const float> values,
                                                  std::int32_t components, float target);
// The same for each of `targets` at once, in one pass over the combinations: element i for
// targets[i]. Throws ArgumentOutOfRangeError, too, when the bitmaps of all of them would pass
// 2^31 - 1 words.
std::vector<OrderedCombinationRows> FindCombinationRowsInOrder(platform::ComputeProgram& program,
                                                               std::span<const float> values,
                                                               std::int32_t components,
                                                               std::span<const float> targets);
