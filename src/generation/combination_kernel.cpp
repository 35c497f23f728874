#include "generation/combination_kernel.h"

#include <algorithm>
#include <cmath>
#include <string>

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
    const CombinationDigits digits(static_cast<std::size_t>(ranges.Count()), components);

    return [=](platform::ThreadId id) {
        if (static_cast<std::int64_t>(id.x) >= maxTests) {
            return;
        }
        const auto index = static_cast<std::int32_t>(id.x);
        CombinationRow row{};
        float sum = 0;
        for (std::int32_t k = 0; k < components; ++k) {
            const float value = ranges.Load<float>(digits.Digit(index, k));
            row[static_cast<std::size_t>(k)] = value;
            sum += value;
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

    std::vector<CombinationRow> rows(static_cast<std::size_t>(capacity));
    buffers.output->GetData(std::span<CombinationRow>(rows));
    return rows;
}
