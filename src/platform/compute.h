#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/assets.h"
#include "platform/errors.h"

// Compute programs: kernels found by name, run over a grid of thread groups on buffers and
// parameters bound by name, their results read back from the buffers.
namespace platform {

enum class ComputeBufferType {
    // Elements addressed by index.
    Structured,
    // Like Structured, plus a counter: every append takes the next element. Appends past the
    // last element are dropped.
    Append,
};

// `Count` elements of `Stride` bytes each, zeroed at creation. After Release every use throws
// InvalidOperationError.
class ComputeBuffer {
  public:
    virtual ~ComputeBuffer() = default;

    virtual std::int32_t Count() const = 0;
    virtual std::int32_t Stride() const = 0;
    virtual ComputeBufferType Type() const = 0;
    // Appends made so far, those a full buffer dropped included; 0 for a structured buffer.
    virtual std::int32_t AppendCount() const = 0;

    // Copies `data` to the start of the buffer; throws ArgumentError when it does not fit.
    template <class T>
    void SetData(std::span<const T> data) {
        static_assert(std::is_trivially_copyable_v<T>);
        WriteBytes(std::as_bytes(data));
    }
    // Fills `data` from the start of the buffer; throws ArgumentError when the buffer is smaller.
    template <class T>
    void GetData(std::span<T> data) const {
        static_assert(std::is_trivially_copyable_v<T>);
        ReadBytes(std::as_writable_bytes(data));
    }

    // The elements where they are, for reading between dispatches without a copy; valid while
    // the buffer lives and is not released. Throws ArgumentError when T is not the stride's
    // size, InvalidOperationError after Release.
    template <class T>
    std::span<const T> Elements() const {
        static_assert(std::is_trivially_copyable_v<T>);
        if (sizeof(T) != static_cast<std::size_t>(Stride())) {
            throw ArgumentError("Elements of " + std::to_string(sizeof(T)) +
                                " bytes of a buffer of stride " + std::to_string(Stride()));
        }
        const std::span<const std::byte> bytes = HeldBytes();
        // The bytes are aligned for any element (calloc).
        return {reinterpret_cast<const T*>(bytes.data()), bytes.size() / sizeof(T)};
    }

    virtual void Release() = 0;
    virtual bool IsReleased() const = 0;

  protected:
    virtual void WriteBytes(std::span<const std::byte> data) = 0;
    virtual void ReadBytes(std::span<std::byte> data) const = 0;
    virtual std::span<const std::byte> HeldBytes() const = 0;
};

// Where one worker's appends to one buffer go during a dispatch, when a backend keeps them apart
// until the dispatch ends rather than have every thread meet on the buffer's counter.
class AppendStage {
  public:
    virtual ~AppendStage() = default;
    // The element's bytes, as many as the buffer's stride.
    virtual void Append(const std::byte* element) = 0;
};

// A bound buffer as a kernel thread sees it. Loads, appends and stores may run on many threads
// at once; a load sees what earlier dispatches stored.
class KernelBuffer {
  public:
    // `counter` is null for a structured buffer. With a `stage`, appends go there instead.
    KernelBuffer(std::span<std::byte> bytes, std::int32_t stride,
                 std::atomic<std::int32_t>* counter, AppendStage* stage = nullptr)
        : bytes_(bytes), stride_(stride), counter_(counter), stage_(stage) {}

    std::int32_t Count() const { return static_cast<std::int32_t>(bytes_.size()) / stride_; }
    std::int32_t Stride() const { return stride_; }

    // Element `index`; throws IndexOutOfRangeError outside [0, Count).
    template <class T>
    T Load(std::int32_t index) const {
        CheckElementType(sizeof(T));
        T value;
        std::memcpy(&value, At(index, "load"), sizeof(T));
        return value;
    }

    // Writes element `index`; throws IndexOutOfRangeError outside [0, Count). Two threads that
    // write one element in one dispatch race: each thread writes elements of its own.
    template <class T>
    void Store(std::int32_t index, const T& value) const {
        static_assert(std::is_trivially_copyable_v<T>);
        CheckElementType(sizeof(T));
        std::memcpy(At(index, "store"), &value, sizeof(T));
    }

    // Writes the next element of an append buffer, or drops the value when the buffer is full.
    template <class T>
    void Append(const T& value) const {
        static_assert(std::is_trivially_copyable_v<T>);
        CheckElementType(sizeof(T));
        if (counter_ == nullptr) {
            throw InvalidOperationError("Kernel append to a structured buffer");
        }
        if (stage_ != nullptr) {
            stage_->Append(reinterpret_cast<const std::byte*>(&value));
            return;
        }
        const std::int32_t index = counter_->fetch_add(1, std::memory_order_relaxed);
        if (index >= 0 && index < Count()) {
            std::memcpy(bytes_.data() + static_cast<std::size_t>(index) * stride_, &value,
                        sizeof(T));
        }
    }

  private:
    std::byte* At(std::int32_t index, const char* what) const {
        if (index < 0 || index >= Count()) {
            throw IndexOutOfRangeError(std::string("Kernel ") + what + " of element " +
                                       std::to_string(index) + " of a buffer of " +
                                       std::to_string(Count()));
        }
        return bytes_.data() + static_cast<std::size_t>(index) * stride_;
    }

    void CheckElementType(std::size_t size) const {
        if (size != static_cast<std::size_t>(stride_)) {
            throw ArgumentError("Kernel element of " + std::to_string(size) +
                                " bytes on a buffer of stride " + std::to_string(stride_));
        }
    }

    std::span<std::byte> bytes_;
    std::int32_t stride_;
    std::atomic<std::int32_t>* counter_;
    AppendStage* stage_;
};

// The parameters and buffers bound to a kernel for one dispatch. Each getter throws
// ArgumentError naming a parameter that was never set.
class KernelArguments {
  public:
    virtual ~KernelArguments() = default;
    virtual std::int32_t Int(std::string_view name) const = 0;
    virtual float Float(std::string_view name) const = 0;
    virtual KernelBuffer Buffer(std::string_view name) const = 0;
};

// The global index of a thread in a dispatch: group index × threads per group + index in group.
struct ThreadId {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t z = 0;
};

// `count` threads of a dispatch side by side: `first` and those after it along x, all of one
// row of the grid (the same y and z).
struct ThreadRun {
    ThreadId first;
    std::uint32_t count = 0;
};

// What a worker runs for each run of threads it takes; called from several workers at once. A
// body that takes runs rather than single threads carries from one thread to the next what they
// share, and costs one call per run.
using KernelBody = std::function<void(ThreadRun)>;

// The body of a kernel written thread by thread: `thread(ThreadId)` for each thread of the run,
// called directly.
template <class Thread>
KernelBody EachThread(Thread thread) {
    return [thread = std::move(thread)](ThreadRun run) {
        ThreadId id = run.first;
        for (std::uint32_t i = 0; i < run.count; ++i, ++id.x) {
            thread(id);
        }
    };
}

// A kernel written in C++ for the processor backend. `bind` runs once per worker thread of a
// dispatch (on that thread, the dispatching thread's first, before any work), reads the
// arguments it needs and returns the body, so the threads do no lookups by name.
struct KernelDefinition {
    std::string name;
    ThreadId threadsPerGroup{1, 1, 1};
    std::function<KernelBody(const KernelArguments&)> bind;
    // Threads a worker takes at a time: fewer for a kernel whose threads each do much, so that
    // its dispatches still spread over every worker.
    std::uint32_t threadsPerChunk = 4096;
};

// A compute program: its kernels, the buffers it creates and the parameters set on it.
// Integers and floats are shared by all kernels; buffers are bound per kernel.
class ComputeProgram : public Asset {
  public:
    // The kernel's handle; throws ArgumentError when there is no kernel of that name.
    virtual std::int32_t FindKernel(std::string_view name) const = 0;

    // Throws ArgumentOutOfRangeError for a negative count or a stride below 1.
    virtual std::shared_ptr<ComputeBuffer> CreateBuffer(std::int32_t count, std::int32_t stride,
                                                        ComputeBufferType type) = 0;

    virtual void SetInt(std::string_view name, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view name, float value) = 0;
    // Throws ArgumentError for a buffer of another program's backend.
    virtual void SetBuffer(std::int32_t kernel, std::string_view name,
                           std::shared_ptr<ComputeBuffer> buffer) = 0;

    // Runs groupsX × groupsY × groupsZ thread groups of the kernel and returns when every thread
    // has finished. An exception thrown by a thread is rethrown here, the first one if several.
    virtual void Dispatch(std::int32_t kernel, std::int32_t groupsX, std::int32_t groupsY,
                          std::int32_t groupsZ) = 0;
};

// A program of the processor backend, running its C++ kernels on one worker thread per core,
// started at its first dispatch and kept until the program goes; the workers also clear its
// large buffers. Dispatches are one at a time.
std::shared_ptr<ComputeProgram> CreateCpuComputeProgram(std::vector<KernelDefinition> kernels);

}  // namespace platform
