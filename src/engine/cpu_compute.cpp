// The processor backend of platform/compute.h: kernels are C++ functions, a dispatch spreads
// the threads of the grid over worker threads.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/compute.h"
#include "platform/errors.h"

namespace platform {
namespace {

// Runs compute kernels written as C++ functions on the processor. A program holds the kernels, the
// numbers shared by all of them and the buffers bound to each; Dispatch lets a kernel bind its
// arguments by name, then ParallelFor calls the resulting body once for every thread of the grid.
// Buffers own plain bytes, which the caller reads and writes and kernels reach through a view.
// Once a buffer is released, views and transfers throw, while its count, stride and type can still
// be asked for.
class CpuComputeBuffer final : public ComputeBuffer {
  public:
    CpuComputeBuffer(std::int32_t count, std::int32_t stride, ComputeBufferType type)
        : count_(count),
          stride_(stride),
          type_(type),
          bytes_(static_cast<std::size_t>(count) * static_cast<std::size_t>(stride)) {}

    std::int32_t Count() const override { return count_; }
    std::int32_t Stride() const override { return stride_; }
    ComputeBufferType Type() const override { return type_; }

    void Release() override {
        released_ = true;
        // Clearing alone would keep the capacity, so the vector is also asked to give its memory
        // back.
        bytes_.clear();
        bytes_.shrink_to_fit();
    }
    bool IsReleased() const override { return released_; }

    // An append buffer passes its counter along; the other types pass null, so their views have
    // none.
    KernelBuffer View() {
        CheckLive();
        return KernelBuffer(bytes_, stride_,
                            type_ == ComputeBufferType::Append ? &counter_ : nullptr);
    }

  protected:
    // Copies to the start of the buffer. Shorter data is fine: 16 bytes written to a buffer of 64
    // leave the other 48 as they were.
    void WriteBytes(std::span<const std::byte> data) override {
        CheckLive();
        CheckFits(data.size());
        std::copy(data.begin(), data.end(), bytes_.begin());
    }

    void ReadBytes(std::span<std::byte> data) const override {
        CheckLive();
        CheckFits(data.size());
        std::copy_n(bytes_.begin(), data.size(), data.begin());
    }

  private:
    void CheckLive() const {
        if (released_) {
            throw InvalidOperationError("The compute buffer has been released");
        }
    }

    void CheckFits(std::size_t size) const {
        if (size > bytes_.size()) {
            throw ArgumentError("A transfer of " + std::to_string(size) +
                                " bytes does not fit a compute buffer of " +
                                std::to_string(bytes_.size()));
        }
    }

    std::int32_t count_;
    std::int32_t stride_;
    ComputeBufferType type_;
    std::vector<std::byte> bytes_;
    // Atomic because kernel bodies on several worker threads can share this counter through their
    // views.
    std::atomic<std::int32_t> counter_{0};
    bool released_ = false;
};

using Buffers = std::map<std::string, std::shared_ptr<CpuComputeBuffer>, std::less<>>;

// Looks arguments up by name for one dispatch, and throws on a name that was not set. It holds
// references to the program's maps rather than copies, so it must not outlive them.
class CpuKernelArguments final : public KernelArguments {
  public:
    CpuKernelArguments(const std::map<std::string, std::int32_t, std::less<>>& ints,
                       const std::map<std::string, float, std::less<>>& floats,
                       const Buffers& buffers)
        : ints_(ints), floats_(floats), buffers_(buffers) {}

    std::int32_t Int(std::string_view name) const override { return Find(ints_, name, "integer"); }
    float Float(std::string_view name) const override { return Find(floats_, name, "float"); }
    KernelBuffer Buffer(std::string_view name) const override {
        return Find(buffers_, name, "buffer")->View();
    }

  private:
    template <class Map>
    static typename Map::mapped_type Find(const Map& map, std::string_view name, const char* kind) {
        const auto found = map.find(name);
        if (found == map.end()) {
            throw ArgumentError(std::string("The kernel's ") + kind + " \"" + std::string(name) +
                                "\" is not set");
        }
        return found->second;
    }

    const std::map<std::string, std::int32_t, std::less<>>& ints_;
    const std::map<std::string, float, std::less<>>& floats_;
    const Buffers& buffers_;
};

// Runs body(i) for i in [0, count) on the available cores; the first exception wins and stops
// the remaining work.
template <class Body>
void ParallelFor(std::uint64_t count, const Body& body) {
    // Workers claim indices in blocks, so that the shared counter is touched once per 4096 calls
    // and not on each one.
    constexpr std::uint64_t kChunk = 4096;
    // No more workers than blocks: 10000 indices round up to 3 blocks, so at most 3 workers. The
    // core count may be reported as 0 when unknown, hence the lower bound of 1.
    const std::uint64_t workers = std::min<std::uint64_t>(
        std::max(1u, std::thread::hardware_concurrency()), (count + kChunk - 1) / kChunk);
    std::atomic<std::uint64_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorLock;

    const auto work = [&] {
        while (!failed.load(std::memory_order_relaxed)) {
            // The atomic add hands each block to exactly one worker. Relaxed order is enough, as
            // the joins below make the workers' results visible to the caller.
            const std::uint64_t start = next.fetch_add(kChunk, std::memory_order_relaxed);
            if (start >= count) {
                return;
            }
            try {
                // The last block may be short: with 10000 indices the third runs from 8192 to
                // 9999.
                for (std::uint64_t i = start; i < std::min(count, start + kChunk); ++i) {
                    body(i);
                }
            } catch (...) {
                // An exception leaving a thread's function would end the process, so it is stored
                // for the caller. Other workers see the flag before they claim another block, but
                // first finish the one they are in.
                const std::lock_guard lock(errorLock);
                if (!error) {
                    error = std::current_exception();
                }
                failed = true;
            }
        }
    };

    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread is a worker too. For a count of 0 no thread
    // starts and work() returns at once.
    for (std::uint64_t i = 1; i < workers; ++i) {
        threads.emplace_back(work);
    }
    work();
    // The threads use this function's locals by reference, so all must be joined before it returns
    // or rethrows.
    for (auto& thread : threads) {
        thread.join();
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

class CpuComputeProgram final : public ComputeProgram {
  public:
    explicit CpuComputeProgram(std::vector<KernelDefinition> kernels)
        : kernels_(std::move(kernels)), bindings_(kernels_.size()) {}

    // The handle is the kernel's index; with equal names the first one wins.
    std::int32_t FindKernel(std::string_view name) const override {
        for (std::size_t i = 0; i < kernels_.size(); ++i) {
            if (kernels_[i].name == name) {
                return static_cast<std::int32_t>(i);
            }
        }
        throw ArgumentError("The compute program has no kernel \"" + std::string(name) + "\"");
    }

    std::shared_ptr<ComputeBuffer> CreateBuffer(std::int32_t count, std::int32_t stride,
                                                ComputeBufferType type) override {
        // A buffer of no elements is allowed, an element of no bytes is not.
        if (count < 0 || stride < 1) {
            throw ArgumentOutOfRangeError("A compute buffer of " + std::to_string(count) +
                                          " elements of " + std::to_string(stride) + " bytes");
        }
        return std::make_shared<CpuComputeBuffer>(count, stride, type);
    }

    void SetInt(std::string_view name, std::int32_t value) override {
        ints_.insert_or_assign(std::string(name), value);
    }

    void SetFloat(std::string_view name, float value) override {
        floats_.insert_or_assign(std::string(name), value);
    }

    void SetBuffer(std::int32_t kernel, std::string_view name,
                   std::shared_ptr<ComputeBuffer> buffer) override {
        // The cast yields null for a buffer of another backend and for a null pointer alike, so
        // both are refused here.
        auto cpuBuffer = std::dynamic_pointer_cast<CpuComputeBuffer>(buffer);
        if (!cpuBuffer) {
            throw ArgumentError("The buffer \"" + std::string(name) +
                                "\" does not belong to the processor backend");
        }
        // Called for its range check, which has to come before the handle is used as an index.
        Kernel(kernel);
        bindings_[static_cast<std::size_t>(kernel)].insert_or_assign(std::string(name),
                                                                     std::move(cpuBuffer));
    }

    void Dispatch(std::int32_t kernel, std::int32_t groupsX, std::int32_t groupsY,
                  std::int32_t groupsZ) override {
        const KernelDefinition& definition = Kernel(kernel);
        if (groupsX < 0 || groupsY < 0 || groupsZ < 0) {
            throw ArgumentOutOfRangeError("A dispatch of a negative number of thread groups");
        }
        const CpuKernelArguments arguments(ints_, floats_,
                                           bindings_[static_cast<std::size_t>(kernel)]);
        // Binding happens once per dispatch, on the calling thread. The body it returns is then
        // called from several threads at once and has to allow for that.
        const KernelBody body = definition.bind(arguments);

        const ThreadId size = definition.threadsPerGroup;
        // The factors are widened first, since a product of two 32-bit numbers may not fit in 32
        // bits.
        const std::uint64_t width = std::uint64_t{size.x} * static_cast<std::uint64_t>(groupsX);
        const std::uint64_t height = std::uint64_t{size.y} * static_cast<std::uint64_t>(groupsY);
        const std::uint64_t depth = std::uint64_t{size.z} * static_cast<std::uint64_t>(groupsZ);
        // Unfolds the index with x running fastest: in a grid 4 wide and 2 high, i = 13 gives x =
        // 1, y = 3 % 2 = 1 and z = 1. If a size is 0 the total is 0 too, so the body does not run
        // and nothing is divided by zero.
        ParallelFor(width * height * depth, [&](std::uint64_t i) {
            body(ThreadId{static_cast<std::uint32_t>(i % width),
                          static_cast<std::uint32_t>(i / width % height),
                          static_cast<std::uint32_t>(i / width / height)});
        });
    }

  private:
    const KernelDefinition& Kernel(std::int32_t kernel) const {
        if (kernel < 0 || static_cast<std::size_t>(kernel) >= kernels_.size()) {
            throw ArgumentOutOfRangeError("No kernel has the handle " + std::to_string(kernel));
        }
        return kernels_[static_cast<std::size_t>(kernel)];
    }

    // Must stay declared before bindings_, whose size the constructor takes from it after the
    // move.
    std::vector<KernelDefinition> kernels_;
    std::vector<Buffers> bindings_;
    std::map<std::string, std::int32_t, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace

std::shared_ptr<ComputeProgram> CreateCpuComputeProgram(std::vector<KernelDefinition> kernels) {
    return std::make_shared<CpuComputeProgram>(std::move(kernels));
}

}  // namespace platform
