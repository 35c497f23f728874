#include "generation/combination_kernel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "generation/combination_enumeration.h"
#include "platform/errors.h"

namespace {

constexpr const char* kKernelName = "CSMain";
constexpr std::int32_t kRowBytes = sizeof(CombinationRow);

void CheckComponents(std::int32_t components) {
    if (components < 0 || components > kCombinationRowLength) {
        throw platform::ArgumentOutOfRangeError("The compute search combines at most " +
                                                std::to_string(kCombinationRowLength) +
                                                " values, not " + std::to_string(components));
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
    // Read once here rather than checked load by load in every thread.
    std::vector<float> list(static_cast<std::size_t>(ranges.Count()));
    for (std::int32_t j = 0; j < ranges.Count(); ++j) {
        list[static_cast<std::size_t>(j)] = ranges.Load<float>(j);
    }
    const auto n = static_cast<std::uint32_t>(list.size());

    return [=](platform::ThreadId id) {
        if (static_cast<std::int64_t>(id.x) >= maxTests) {
            return;
        }
        // The digits of the index in base n, the last component the least significant.
        CombinationRow row{};
        std::uint32_t index = id.x;
        for (std::int32_t k = components; k-- > 0; index /= n) {
            row[static_cast<std::size_t>(k)] = list[index % n];
        }
        // Summed from the first component on, as the enumeration sums.
        float sum = 0;
        for (std::int32_t k = 0; k < components; ++k) {
            sum += row[static_cast<std::size_t>(k)];
        }
        if (sum == target) {
            output.Append(row);
        }
    };
}

// Releases the buffers however the search ends.
struct SearchBuffers {
    std::shared_ptr<platform::ComputeBuffer> output;
    std::shared_ptr<platform::ComputeBuffer> ranges;
    ~SearchBuffers() {
        output->Release();
        ranges->Release();
    }
};

}  // namespace

std::shared_ptr<platform::ComputeProgram> CreateCombinationSearchProgram() {
    return platform::CreateCpuComputeProgram(
        {{kKernelName, {static_cast<std::uint32_t>(kCombinationThreads), 1, 1}, BindSearch}});
}

std::vector<CombinationRow> FindCombinationRows(platform::ComputeProgram& program,
                                                std::span<const float> values,
                                                std::int32_t components, float target) {
    CheckComponents(components);
    const std::int32_t kernel = program.FindKernel(kKernelName);
    const std::int32_t tests = CombinationDigits(values.size(), components).Total();
    // At least one row, so that a search of one or two combinations still finds its match.
    const auto capacity = std::max<std::int32_t>(
        tests > 0 ? 1 : 0, static_cast<std::int32_t>(std::lrint(static_cast<float>(tests) * 0.2f)));

    const SearchBuffers buffers{
        program.CreateBuffer(capacity, kRowBytes, platform::ComputeBufferType::Append),
        program.CreateBuffer(static_cast<std::int32_t>(values.size()), sizeof(float),
                             platform::ComputeBufferType::Structured)};
    buffers.ranges->SetData(values);

    program.SetInt("numberOfComponents", components);
    program.SetInt("maxTests", tests);
    program.SetFloat("targetValue", target);
    program.SetBuffer(kernel, "ranges", buffers.ranges);
    program.SetBuffer(kernel, "outputValues", buffers.output);
    // Whole groups, the last one partly idle.
    program.Dispatch(kernel, tests / kCombinationThreads + (tests % kCombinationThreads != 0), 1,
                     1);

    // Only the rows appended: the rest of the room is never read, nor touched.
    const std::int32_t appended = std::min(buffers.output->AppendCount(), capacity);
    std::vector<CombinationRow> rows(static_cast<std::size_t>(appended));
    buffers.output->GetData(std::span<CombinationRow>(rows));
    return rows;
}
