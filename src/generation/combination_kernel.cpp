#include "generation/combination_kernel.h"

#include <algorithm>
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
constexpr const char* kRebuildKernelName = "RebuildRows";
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
        // The digits of the first thread's index in base n, the last component the least
        // significant; from there on the threads count them up one at a time.
        std::array<std::uint32_t, kCombinationRowLength> digits{};
        std::uint64_t index = t;
        for (std::int32_t k = components; k-- > 0; index /= n) {
            digits[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(index % n);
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
    long p = std::clamp(std::lrint(value - values.front()), 0L, last);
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

// Thread w below "wordCount" writes the combinations marked in word w of "marked", in order,
// to "ordered" from row "firsts"[w] on.
platform::KernelBody BindRebuild(const platform::KernelArguments& arguments) {
    const std::int32_t components = arguments.Int("numberOfComponents");
    const std::int32_t wordCount = arguments.Int("wordCount");
    const platform::KernelBuffer marked = arguments.Buffer("marked");
    const platform::KernelBuffer firsts = arguments.Buffer("firsts");
    const platform::KernelBuffer ordered = arguments.Buffer("ordered");
    const std::vector<float> list = BindList(arguments);
    const auto n = static_cast<std::uint32_t>(list.size());
    return platform::EachThread([=](platform::ThreadId id) {
        if (static_cast<std::int64_t>(id.x) >= wordCount) {
            return;
        }
        const auto word = static_cast<std::int32_t>(id.x);
        std::int32_t next = firsts.Load<std::int32_t>(word);
        for (auto bits = marked.Load<std::uint64_t>(word); bits != 0; bits &= bits - 1) {
            auto index = static_cast<std::uint32_t>(word) * 64 +
                         static_cast<std::uint32_t>(std::countr_zero(bits));
            CombinationRow row{};
            for (std::int32_t k = components; k-- > 0; index /= n) {
                row[static_cast<std::size_t>(k)] = list[index % n];
            }
            ordered.Store(next++, row);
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

OrderedCombinationRows::OrderedCombinationRows(std::shared_ptr<platform::ComputeBuffer> rows)
    : rows_(std::move(rows)) {}

OrderedCombinationRows::~OrderedCombinationRows() {
    if (rows_) {
        rows_->Release();
    }
}

OrderedCombinationRows& OrderedCombinationRows::operator=(OrderedCombinationRows&& other) noexcept {
    if (this != &other) {
        if (rows_) {
            rows_->Release();
        }
        rows_ = std::move(other.rows_);
    }
    return *this;
}

CombinationRow OrderedCombinationRows::At(std::int32_t index) const {
    if (index < 0 || index >= Count()) {
        throw platform::ArgumentOutOfRangeError("Row " + std::to_string(index) + " of " +
                                                std::to_string(Count()) + " found rows");
    }
    CombinationRow row;
    rows_->GetData(std::span<CombinationRow>(&row, 1), index);
    return row;
}

std::shared_ptr<platform::ComputeProgram> CreateCombinationSearchProgram() {
    const platform::ThreadId group{static_cast<std::uint32_t>(kCombinationThreads), 1, 1};
    return platform::CreateCpuComputeProgram({{kKernelName, group, BindSearch},
                                              {kMarkKernelName, group, BindMark},
                                              {kRebuildKernelName, group, BindRebuild}});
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

    // Where each word's rows start in the result.
    std::vector<std::uint64_t> words(static_cast<std::size_t>(wordCount));
    marked->GetData(std::span<std::uint64_t>(words));
    std::vector<std::int32_t> firsts(words.size());
    std::int32_t total = 0;
    for (std::size_t w = 0; w < words.size(); ++w) {
        firsts[w] = total;
        total += std::popcount(words[w]);
    }
    if (total == 0) {
        return {};
    }
    const auto firstsBuffer = program.CreateBuffer(wordCount, sizeof(std::int32_t),
                                                   platform::ComputeBufferType::Structured);
    buffers.buffers.push_back(firstsBuffer);
    firstsBuffer->SetData(std::span<const std::int32_t>(firsts));
    const auto ordered =
        program.CreateBuffer(total, kRowBytes, platform::ComputeBufferType::Structured);
    buffers.buffers.push_back(ordered);
    const std::int32_t rebuild = program.FindKernel(kRebuildKernelName);
    program.SetInt("wordCount", wordCount);
    program.SetBuffer(rebuild, "ranges", buffers.buffers[1]);
    program.SetBuffer(rebuild, "marked", marked);
    program.SetBuffer(rebuild, "firsts", firstsBuffer);
    program.SetBuffer(rebuild, "ordered", ordered);
    program.Dispatch(rebuild, GroupsFor(wordCount), 1, 1);

    buffers.buffers.pop_back();
    return OrderedCombinationRows(ordered);
}
