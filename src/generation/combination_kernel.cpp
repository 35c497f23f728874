#include "generation/combination_kernel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "generation/combination_enumeration.h"
#include "platform/errors.h"

namespace {

constexpr const char* kKernelName = "CSMain";
constexpr const char* kMarkKernelName = "MarkRows";
constexpr const char* kCountKernelName = "CountRows";
constexpr std::int32_t kRowBytes = sizeof(CombinationRow);

void CheckComponents(std::int32_t components) {
    if (components < 0 || components > kCombinationRowLength) {
        throw platform::ArgumentOutOfRangeError("The compute search combines at most " +
                                                std::to_string(kCombinationRowLength) +
                                                " values, not " + std::to_string(components));
    }
}

// The list of values, read once per worker rather than checked load by load in every thread.
std::vector<float> BindList(const platform::KernelArguments& arguments) {
    const platform::KernelBuffer ranges = arguments.Buffer("ranges");
    std::vector<float> list(static_cast<std::size_t>(ranges.Count()));
    for (std::int32_t j = 0; j < ranges.Count(); ++j) {
        list[static_cast<std::size_t>(j)] = ranges.Load<float>(j);
    }
    return list;
}

using Digits = std::array<std::uint32_t, kCombinationRowLength>;

// The digits of combination `index` in base n, the last component the least significant.
Digits DigitsOf(std::uint32_t index, std::int32_t components, std::uint32_t n) {
    Digits digits{};
    for (std::int32_t k = components; k-- > 0; index /= n) {
        digits[static_cast<std::size_t>(k)] = index % n;
    }
    return digits;
}

platform::KernelBody BindSearch(const platform::KernelArguments& arguments) {
    const std::int32_t components = arguments.Int("numberOfComponents");
    const std::int32_t maxTests = arguments.Int("maxTests");
    const float target = arguments.Float("targetValue");
    const platform::KernelBuffer ranges = arguments.Buffer("ranges");
    const platform::KernelBuffer output = arguments.Buffer("outputValues");
    CheckComponents(components);
    // Refuses what the enumeration refuses.
    CombinationTotal(static_cast<std::size_t>(ranges.Count()), components);
    const std::vector<float> list = BindList(arguments);
    const auto n = static_cast<std::uint32_t>(list.size());

    return [=](platform::ThreadRun run) {
        const std::uint64_t end =
            std::min<std::uint64_t>(std::uint64_t{run.first.x} + run.count,
                                    static_cast<std::uint64_t>(std::max(maxTests, 0)));
        std::uint64_t t = run.first.x;
        if (t >= end) {
            return;
        }
        CombinationRow row{};
        if (components == 0) {
            // The one empty combination, summing to 0.
            if (target == 0) {
                output.Append(row);
            }
            return;
        }
        // The first thread's digits; from there on the threads count them up one at a time.
        Digits digits = DigitsOf(static_cast<std::uint32_t>(t), components, n);
        for (std::int32_t k = 0; k < components; ++k) {
            row[static_cast<std::size_t>(k)] = list[digits[static_cast<std::size_t>(k)]];
        }
        const auto last = static_cast<std::size_t>(components - 1);
        while (t < end) {
            // Summed from the first component on, as the enumeration sums; only the last value
            // changes along a run of the last digit, so the rest is summed once for the run.
            float head = 0;
            for (std::size_t k = 0; k < last; ++k) {
                head += row[k];
            }
            const std::uint64_t stop = std::min<std::uint64_t>(end, t + (n - digits[last]));
            for (std::uint32_t d = digits[last]; t < stop; ++t, ++d) {
                if (head + list[d] == target) {
                    row[last] = list[d];
                    output.Append(row);
                }
            }
            // Carry into the digits before the last.
            digits[last] = 0;
            row[last] = list[0];
            for (std::size_t k = last; k-- > 0;) {
                if (++digits[k] < n) {
                    row[k] = list[digits[k]];
                    break;
                }
                digits[k] = 0;
                row[k] = list[0];
            }
        }
    };
}

// Where `value`, one of the rising list's, stands in it: the list counts up in steps of about 1.
std::uint32_t PositionOf(const std::vector<float>& values, float value) {
    const auto last = static_cast<long>(values.size()) - 1;
    // A first guess, at most one short; the loops below make it exact. A cast rather than a
    // call to lrint, as this runs for every value of every row found.
    const float offset = value - values.front();
    long p = offset > 0 ? std::min(static_cast<long>(offset), last) : 0;
    while (p < last && values[static_cast<std::size_t>(p)] < value) {
        ++p;
    }
    while (p > 0 && values[static_cast<std::size_t>(p)] > value) {
        --p;
    }
    return static_cast<std::uint32_t>(p);
}

// Thread r below "rowCount" marks the combination index of row r of "rows" in the bitmap
// "marked", unless the row is all zeros.
platform::KernelBody BindMark(const platform::KernelArguments& arguments) {
    const std::int32_t components = arguments.Int("numberOfComponents");
    const std::int32_t rowCount = arguments.Int("rowCount");
    const platform::KernelBuffer rows = arguments.Buffer("rows");
    const platform::KernelBuffer marked = arguments.Buffer("marked");
    const std::vector<float> list = BindList(arguments);
    const auto n = static_cast<std::uint32_t>(list.size());
    return platform::EachThread([=](platform::ThreadId id) {
        if (static_cast<std::int64_t>(id.x) >= rowCount) {
            return;
        }
        const auto row = rows.Load<CombinationRow>(static_cast<std::int32_t>(id.x));
        if (row == CombinationRow{}) {
            return;
        }
        std::uint32_t index = 0;
        for (std::int32_t k = 0; k < components; ++k) {
            index = index * n + PositionOf(list, row[static_cast<std::size_t>(k)]);
        }
        marked.AtomicOr<std::uint64_t>(static_cast<std::int32_t>(index / 64),
                                       std::uint64_t{1} << (index % 64));
    });
}

// Thread w below "wordCount" stores in "counts"[w] how many bits word w of "marked" has set.
platform::KernelBody BindCount(const platform::KernelArguments& arguments) {
    const std::int32_t wordCount = arguments.Int("wordCount");
    const platform::KernelBuffer marked = arguments.Buffer("marked");
    const platform::KernelBuffer counts = arguments.Buffer("counts");
    return platform::EachThread([=](platform::ThreadId id) {
        if (static_cast<std::int64_t>(id.x) < wordCount) {
            const auto word = static_cast<std::int32_t>(id.x);
            counts.Store(
                word, static_cast<std::int32_t>(std::popcount(marked.Load<std::uint64_t>(word))));
        }
    });
}

// Releases the buffers however the search ends.
struct ReleasedAtEnd {
    std::vector<std::shared_ptr<platform::ComputeBuffer>> buffers;
    ~ReleasedAtEnd() {
        for (const auto& buffer : buffers) {
            buffer->Release();
        }
    }
};

// Whole groups for `threads` threads, the last one partly idle.
std::int32_t GroupsFor(std::int32_t threads) {
    return threads / kCombinationThreads + (threads % kCombinationThreads != 0);
}

// Runs "CSMain" over every combination; the output buffer (first) holds the rows appended.
ReleasedAtEnd Search(platform::ComputeProgram& program, std::span<const float> values,
                     std::int32_t components, float target) {
    CheckComponents(components);
    const std::int32_t kernel = program.FindKernel(kKernelName);
    const std::int32_t tests = CombinationDigits(values.size(), components).Total();
    // At least one row, so that a search of one or two combinations still finds its match.
    const auto capacity = std::max<std::int32_t>(
        tests > 0 ? 1 : 0, static_cast<std::int32_t>(std::lrint(static_cast<float>(tests) * 0.2f)));

    ReleasedAtEnd buffers;
    buffers.buffers.push_back(
        program.CreateBuffer(capacity, kRowBytes, platform::ComputeBufferType::Append));
    buffers.buffers.push_back(program.CreateBuffer(static_cast<std::int32_t>(values.size()),
                                                   sizeof(float),
                                                   platform::ComputeBufferType::Structured));
    buffers.buffers[1]->SetData(values);

    program.SetInt("numberOfComponents", components);
    program.SetInt("maxTests", tests);
    program.SetFloat("targetValue", target);
    program.SetBuffer(kernel, "ranges", buffers.buffers[1]);
    program.SetBuffer(kernel, "outputValues", buffers.buffers[0]);
    program.Dispatch(kernel, GroupsFor(tests), 1, 1);
    return buffers;
}

std::int32_t RowsAppended(const platform::ComputeBuffer& output) {
    return std::min(output.AppendCount(), output.Count());
}

}  // namespace

OrderedCombinationRows::OrderedCombinationRows(std::vector<float> values, std::int32_t components,
                                               std::vector<std::uint64_t> marked,
                                               std::vector<std::int32_t> counts)
    : values_(std::move(values)),
      components_(components),
      marked_(std::move(marked)),
      firsts_(std::move(counts)) {
    if (firsts_.size() != marked_.size()) {
        throw platform::ArgumentError("Found rows with " + std::to_string(marked_.size()) +
                                      " words of marks and " + std::to_string(firsts_.size()) +
                                      " counts");
    }
    for (std::int32_t& first : firsts_) {
        count_ += std::exchange(first, count_);
    }
}

CombinationRow OrderedCombinationRows::At(std::int32_t index) const {
    if (index < 0 || index >= count_) {
        throw platform::ArgumentOutOfRangeError("Row " + std::to_string(index) + " of " +
                                                std::to_string(count_) + " found rows");
    }
    // The last word whose first row is at or before the row, then the bit within it.
    const auto w = static_cast<std::size_t>(
        std::upper_bound(firsts_.begin(), firsts_.end(), index) - firsts_.begin() - 1);
    std::uint64_t bits = marked_[w];
    for (std::int32_t left = index - firsts_[w]; left > 0; --left) {
        bits &= bits - 1;
    }
    const auto combination =
        static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
    const Digits digits =
        DigitsOf(combination, components_, static_cast<std::uint32_t>(values_.size()));
    CombinationRow row{};
    for (std::int32_t k = 0; k < components_; ++k) {
        row[static_cast<std::size_t>(k)] = values_[digits[static_cast<std::size_t>(k)]];
    }
    return row;
}

std::shared_ptr<platform::ComputeProgram> CreateCombinationSearchProgram() {
    const platform::ThreadId group{static_cast<std::uint32_t>(kCombinationThreads), 1, 1};
    return platform::CreateCpuComputeProgram({{kKernelName, group, BindSearch},
                                              {kMarkKernelName, group, BindMark},
                                              {kCountKernelName, group, BindCount}});
}

std::vector<CombinationRow> FindCombinationRows(platform::ComputeProgram& program,
                                                std::span<const float> values,
                                                std::int32_t components, float target) {
    const ReleasedAtEnd buffers = Search(program, values, components, target);
    const platform::ComputeBuffer& output = *buffers.buffers[0];
    // Only the rows appended: the rest of the room is never read, nor touched.
    std::vector<CombinationRow> rows(static_cast<std::size_t>(RowsAppended(output)));
    output.GetData(std::span<CombinationRow>(rows));
    return rows;
}

OrderedCombinationRows FindCombinationRowsInOrder(platform::ComputeProgram& program,
                                                  std::span<const float> values,
                                                  std::int32_t components, float target) {
    ReleasedAtEnd buffers = Search(program, values, components, target);
    const std::shared_ptr<platform::ComputeBuffer> output = buffers.buffers[0];
    const std::int32_t rowCount = RowsAppended(*output);
    if (rowCount == 0) {
        return {};
    }
    // Each row marks its combination's index in a bitmap read back in order: linear, where
    // sorting rows of floats took longer than the search itself.
    const std::int32_t wordCount =
        static_cast<std::int32_t>(CombinationDigits(values.size(), components).Total() / 64 + 1);
    const auto marked = program.CreateBuffer(wordCount, sizeof(std::uint64_t),
                                             platform::ComputeBufferType::Structured);
    buffers.buffers.push_back(marked);
    const std::int32_t mark = program.FindKernel(kMarkKernelName);
    program.SetInt("rowCount", rowCount);
    program.SetBuffer(mark, "ranges", buffers.buffers[1]);
    program.SetBuffer(mark, "rows", output);
    program.SetBuffer(mark, "marked", marked);
    program.Dispatch(mark, GroupsFor(rowCount), 1, 1);

    // Each word's rows counted on the workers too: bit counts are the slow part of the prefix.
    const auto counts = program.CreateBuffer(wordCount, sizeof(std::int32_t),
                                             platform::ComputeBufferType::Structured);
    buffers.buffers.push_back(counts);
    const std::int32_t count = program.FindKernel(kCountKernelName);
    program.SetInt("wordCount", wordCount);
    program.SetBuffer(count, "marked", marked);
    program.SetBuffer(count, "counts", counts);
    program.Dispatch(count, GroupsFor(wordCount), 1, 1);

    std::vector<std::uint64_t> words(static_cast<std::size_t>(wordCount));
    marked->GetData(std::span<std::uint64_t>(words));
    std::vector<std::int32_t> wordCounts(words.size());
    counts->GetData(std::span<std::int32_t>(wordCounts));
    return OrderedCombinationRows(std::vector<float>(values.begin(), values.end()), components,
                                  std::move(words), std::move(wordCounts));
}
