#include "generation/combination_kernel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "generation/combination_enumeration.h"
#include "platform/errors.h"

namespace {

constexpr const char* kKernelName = "CSMain";
constexpr const char* kMarkKernelName = "MarkCombinations";
// Words of the bitmap per count: a thread writes a block of them, and the host sums only the
// blocks' counts.
constexpr std::size_t kWordsPerBlock = 8;
// Blocks a worker takes at a time: as many combinations as a chunk of "CSMain".
constexpr std::uint32_t kMarkBlocksPerChunk = 4096 / (64 * kWordsPerBlock);
constexpr std::int32_t kRowBytes = sizeof(CombinationRow);

// Blocks for `words` words of a bitmap, the last one maybe short.
std::size_t BlocksOf(std::size_t words) {
    return words / kWordsPerBlock + (words % kWordsPerBlock != 0);
}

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

// The next combination after the last digit ran through all `n` values: the last digit back to
// 0, one carried into the digits before it.
void CarryFromLast(Digits& digits, std::size_t last, std::uint32_t n) {
    digits[last] = 0;
    for (std::size_t k = last; k-- > 0;) {
        if (++digits[k] < n) {
            return;
        }
        digits[k] = 0;
    }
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
            CarryFromLast(digits, last, n);
            for (std::size_t k = 0; k <= last; ++k) {
                row[k] = list[digits[k]];
            }
        }
    };
}

// For target j of the rising float buffer "targets", "marked"[j × wordCount + w] is the bitmap of
// combinations 64w to 64w + 63 below "maxTests" of "numberOfComponents" values of "ranges" that
// sum to that target, bit i for combination 64w + i, leaving out the one of all zeros; thread b
// writes words kWordsPerBlock × b on of the block, below "wordCount", and the bits set in them in
// "counts"[j × blocks + b]. Each word is written whole by one thread: no row is appended, no bit
// or'ed, nothing cleared.
platform::KernelBody BindMarkCombinations(const platform::KernelArguments& arguments) {
    const std::int32_t components = arguments.Int("numberOfComponents");
    const std::int32_t maxTests = arguments.Int("maxTests");
    const std::int32_t wordCount = arguments.Int("wordCount");
    const platform::KernelBuffer ranges = arguments.Buffer("ranges");
    const platform::KernelBuffer targetBuffer = arguments.Buffer("targets");
    const platform::KernelBuffer marked = arguments.Buffer("marked");
    const platform::KernelBuffer counts = arguments.Buffer("counts");
    CheckComponents(components);
    CombinationTotal(static_cast<std::size_t>(ranges.Count()), components);
    const std::vector<float> list = BindList(arguments);
    std::vector<float> targets(static_cast<std::size_t>(targetBuffer.Count()));
    for (std::size_t j = 0; j < targets.size(); ++j) {
        targets[j] = targetBuffer.Load<float>(static_cast<std::int32_t>(j));
    }
    const auto n = static_cast<std::uint32_t>(list.size());
    const auto tests = static_cast<std::uint64_t>(std::max(maxTests, 0));
    const std::size_t blocks = BlocksOf(static_cast<std::size_t>(std::max(wordCount, 0)));

    return [=](platform::ThreadRun run) {
        const std::uint64_t firstWord = std::uint64_t{run.first.x} * kWordsPerBlock;
        const std::uint64_t endWord =
            std::min<std::uint64_t>((std::uint64_t{run.first.x} + run.count) * kWordsPerBlock,
                                    static_cast<std::uint64_t>(wordCount));
        if (firstWord >= endWord || targets.empty()) {
            return;
        }
        // One word per target for the word under way, and the bits of its block so far.
        std::vector<std::uint64_t> bits(targets.size());
        std::vector<std::int32_t> tally(targets.size());
        const auto store = [&](std::uint64_t word) {
            const bool blockEnds = (word + 1) % kWordsPerBlock == 0 || word + 1 == endWord;
            for (std::size_t j = 0; j < targets.size(); ++j) {
                marked.Store(
                    static_cast<std::int32_t>(j * static_cast<std::size_t>(wordCount) + word),
                    bits[j]);
                tally[j] += static_cast<std::int32_t>(std::popcount(bits[j]));
                bits[j] = 0;
                if (blockEnds) {
                    counts.Store(static_cast<std::int32_t>(j * blocks + word / kWordsPerBlock),
                                 std::exchange(tally[j], 0));
                }
            }
        };
        std::uint64_t t = firstWord * 64;
        const std::uint64_t end = std::min(endWord * 64, tests);
        if (components == 0 || t >= end) {
            // The only combination of none is all zeros, left out like any such.
            for (std::uint64_t word = firstWord; word < endWord; ++word) {
                store(word);
            }
            return;
        }
        const float lowest = targets.front();
        const float highest = targets.back();
        // The first combination's digits; from there on they are counted up one at a time.
        Digits digits = DigitsOf(static_cast<std::uint32_t>(t), components, n);
        const auto last = static_cast<std::size_t>(components - 1);
        // Summed from the first component on, as the enumeration sums; only the last value
        // changes along a run of the last digit, so the rest is summed once for the run.
        float head = 0;
        bool zeroHead = true;
        const auto sumHead = [&] {
            head = 0;
            zeroHead = true;
            for (std::size_t k = 0; k < last; ++k) {
                head += list[digits[k]];
                zeroHead = zeroHead && list[digits[k]] == 0;
            }
        };
        sumHead();
        for (std::uint64_t word = firstWord; word < endWord; ++word) {
            const std::uint64_t wordEnd = std::min(end, (word + 1) * 64);
            while (t < wordEnd) {
                const std::uint64_t stop = std::min<std::uint64_t>(wordEnd, t + (n - digits[last]));
                std::uint32_t d = digits[last];
                for (; t < stop; ++t, ++d) {
                    const float value = list[d];
                    const float sum = head + value;
                    if (!(sum >= lowest && sum <= highest) || (zeroHead && value == 0)) {
                        continue;
                    }
                    const auto found = std::lower_bound(targets.begin(), targets.end(), sum);
                    if (*found == sum) {
                        bits[static_cast<std::size_t>(found - targets.begin())] |=
                            std::uint64_t{1} << (t - word * 64);
                    }
                }
                if (d < n) {
                    digits[last] = d;
                    continue;
                }
                CarryFromLast(digits, last, n);
                sumHead();
            }
            store(word);
        }
    };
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
                                               std::span<const std::uint64_t> marked,
                                               std::span<const std::int32_t> counts,
                                               std::shared_ptr<const void> owner)
    : values_(std::move(values)),
      components_(components),
      owner_(std::move(owner)),
      marked_(marked),
      counts_(counts) {
    if (counts_.size() != BlocksOf(marked_.size())) {
        throw platform::ArgumentError("Found rows with " + std::to_string(marked_.size()) +
                                      " words of marks and " + std::to_string(counts_.size()) +
                                      " counts of " + std::to_string(kWordsPerBlock) +
                                      " words each");
    }
    firsts_.reserve(counts_.size());
    for (const std::int32_t count : counts_) {
        firsts_.push_back(std::exchange(count_, count_ + count));
    }
}

OrderedCombinationRows::OrderedCombinationRows(std::vector<float> values, std::int32_t components,
                                               std::vector<std::uint64_t> marked,
                                               std::vector<std::int32_t> counts) {
    const auto held =
        std::make_shared<std::pair<std::vector<std::uint64_t>, std::vector<std::int32_t>>>(
            std::move(marked), std::move(counts));
    *this = OrderedCombinationRows(std::move(values), components, held->first, held->second, held);
}

CombinationRow OrderedCombinationRows::At(std::int32_t index) const {
    if (index < 0 || index >= count_) {
        throw platform::ArgumentOutOfRangeError("Row " + std::to_string(index) + " of " +
                                                std::to_string(count_) + " found rows");
    }
    // The last block whose first row is at or before the row, its word, then the bit.
    const auto block = static_cast<std::size_t>(
        std::upper_bound(firsts_.begin(), firsts_.end(), index) - firsts_.begin() - 1);
    std::size_t w = block * kWordsPerBlock;
    std::int32_t left = index - firsts_[block];
    for (; left >= std::popcount(marked_[w]); ++w) {
        left -= std::popcount(marked_[w]);
    }
    std::uint64_t bits = marked_[w];
    for (; left > 0; --left) {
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
    return platform::CreateCpuComputeProgram(
        {{kKernelName, group, BindSearch},
         {kMarkKernelName, group, BindMarkCombinations, kMarkBlocksPerChunk}});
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

std::vector<OrderedCombinationRows> FindCombinationRowsInOrder(platform::ComputeProgram& program,
                                                               std::span<const float> values,
                                                               std::int32_t components,
                                                               std::span<const float> targets) {
    CheckComponents(components);
    const std::int32_t tests = CombinationDigits(values.size(), components).Total();
    // Each distinct target once, rising, for the kernel's search among them; no sum is NaN.
    std::vector<float> searched;
    std::copy_if(targets.begin(), targets.end(), std::back_inserter(searched),
                 [](float target) { return !std::isnan(target); });
    std::sort(searched.begin(), searched.end());
    searched.erase(std::unique(searched.begin(), searched.end()), searched.end());
    std::vector<OrderedCombinationRows> found(targets.size());
    if (tests == 0 || searched.empty()) {
        return found;
    }
    // One dispatch: each thread marks the matches among 64 combinations as one word of a bitmap
    // per target, read back in order, and counts them.
    const std::int32_t wordCount = tests / 64 + (tests % 64 != 0);
    const std::size_t words = static_cast<std::size_t>(wordCount) * searched.size();
    const std::size_t blocks = BlocksOf(static_cast<std::size_t>(wordCount));
    if (words > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw platform::ArgumentOutOfRangeError(
            "The compute search marks at most " +
            std::to_string(std::numeric_limits<std::int32_t>::max()) + " words, not " +
            std::to_string(words));
    }
    ReleasedAtEnd buffers;
    const auto ranges =
        program.CreateBuffer(static_cast<std::int32_t>(values.size()), sizeof(float),
                             platform::ComputeBufferType::Structured);
    buffers.buffers.push_back(ranges);
    ranges->SetData(values);
    const auto targetBuffer =
        program.CreateBuffer(static_cast<std::int32_t>(searched.size()), sizeof(float),
                             platform::ComputeBufferType::Structured);
    buffers.buffers.push_back(targetBuffer);
    targetBuffer->SetData(std::span<const float>(searched));
    // Kept by the rows and read where they are: a copy would be the one step on one core.
    const auto marked =
        program.CreateBuffer(static_cast<std::int32_t>(words), sizeof(std::uint64_t),
                             platform::ComputeBufferType::Structured);
    const auto counts =
        program.CreateBuffer(static_cast<std::int32_t>(blocks * searched.size()),
                             sizeof(std::int32_t), platform::ComputeBufferType::Structured);

    const std::int32_t mark = program.FindKernel(kMarkKernelName);
    program.SetInt("numberOfComponents", components);
    program.SetInt("maxTests", tests);
    program.SetInt("wordCount", wordCount);
    program.SetBuffer(mark, "ranges", ranges);
    program.SetBuffer(mark, "targets", targetBuffer);
    program.SetBuffer(mark, "marked", marked);
    program.SetBuffer(mark, "counts", counts);
    program.Dispatch(mark, GroupsFor(static_cast<std::int32_t>(blocks)), 1, 1);

    const std::shared_ptr<const void> owner =
        std::make_shared<std::pair<std::shared_ptr<platform::ComputeBuffer>,
                                   std::shared_ptr<platform::ComputeBuffer>>>(marked, counts);
    const std::vector<float> list(values.begin(), values.end());
    const auto size = static_cast<std::size_t>(wordCount);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const auto at = std::lower_bound(searched.begin(), searched.end(), targets[i]);
        if (std::isnan(targets[i]) || at == searched.end() || *at != targets[i]) {
            continue;
        }
        const auto j = static_cast<std::size_t>(at - searched.begin());
        found[i] = OrderedCombinationRows(
            list, components, marked->Elements<std::uint64_t>().subspan(j * size, size),
            counts->Elements<std::int32_t>().subspan(j * blocks, blocks), owner);
    }
    return found;
}

OrderedCombinationRows FindCombinationRowsInOrder(platform::ComputeProgram& program,
                                                  std::span<const float> values,
                                                  std::int32_t components, float target) {
    const float targets[] = {target};
    return std::move(FindCombinationRowsInOrder(program, values, components, targets).front());
}
