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
// It also holds "MarkRows" and "RebuildRows", which FindCombinationRowsInOrder runs.
std::shared_ptr<platform::ComputeProgram> CreateCombinationSearchProgram();

// Runs "CSMain" of `program` once over every combination of `components` of `values`, with room
// for one fifth of the combinations (rounded half to even), at least one, and returns the rows
// appended, in whatever order the threads appended them. Which rows survive when more
// combinations match than there is room for is not defined. Throws ArgumentOutOfRangeError for
// more than kCombinationRowLength components.
std::vector<CombinationRow> FindCombinationRows(platform::ComputeProgram& program,
                                                std::span<const float> values,
                                                std::int32_t components, float target);

// The rows of one search in the enumeration's order, left in the program's buffer where the
// last kernel wrote them: a pick reads its row alone, so nothing copies every row on one core.
// The buffer is released with the rows.
class OrderedCombinationRows {
  public:
    OrderedCombinationRows() = default;
    explicit OrderedCombinationRows(std::shared_ptr<platform::ComputeBuffer> rows);
    ~OrderedCombinationRows();
    OrderedCombinationRows(OrderedCombinationRows&&) noexcept = default;
    OrderedCombinationRows& operator=(OrderedCombinationRows&& other) noexcept;
    OrderedCombinationRows(const OrderedCombinationRows&) = delete;
    OrderedCombinationRows& operator=(const OrderedCombinationRows&) = delete;

    std::int32_t Count() const { return rows_ ? rows_->Count() : 0; }
    // Row `index`; throws ArgumentOutOfRangeError outside [0, Count).
    CombinationRow At(std::int32_t index) const;

  private:
    std::shared_ptr<platform::ComputeBuffer> rows_;
};

// The rows FindCombinationRows finds that are not all zeros (a combination for a target other
// than 0 always has a value that is not), in the enumeration's order whatever order the threads
// appended them in. The ordering runs as kernels on the program's workers too. Same errors.
OrderedCombinationRows FindCombinationRowsInOrder(platform::ComputeProgram& program,
                                                  std::span<const float> values,
                                                  std::int32_t components, float target);
