// The processor backend of platform/compute.h: kernels are C++ functions, a dispatch spreads
// the threads of the grid over worker threads.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/compute.h"
#include "platform/errors.h"

namespace platform {
namespace {

struct FreeBytes {
    void operator()(std::byte* bytes) const { std::free(bytes); }
};
using ZeroedBytes = std::unique_ptr<std::byte[], FreeBytes>;

ZeroedBytes Allocate(std::size_t size, bool zeroed) {
    const std::size_t bytes = std::max<std::size_t>(size, 1);
    ZeroedBytes block(static_cast<std::byte*>(zeroed ? std::calloc(bytes, 1) : std::malloc(bytes)));
    if (!block) {
        throw std::bad_alloc();
    }
    return block;
}

// calloc hands out a block the system maps afresh as untouched zero pages, so that an append
// buffer sized for the worst case costs only the rows written to it; but once glibc has seen a
// large block freed it reuses such blocks and calloc clears every byte on the calling thread.
// Blocks in that range are cleared by the program's workers instead; above it glibc still maps
// each one afresh.
constexpr std::size_t kClearedByWorkersFrom = std::size_t{1} << 20;
constexpr std::size_t kClearedByWorkersUpTo = std::size_t{32} << 20;
// Bytes per thread of the clearing.
constexpr std::size_t kClearedPerThread = 256;

class CpuComputeBuffer final : public ComputeBuffer {
  public:
    // `bytes` holds count × stride zeroed bytes.
    CpuComputeBuffer(std::int32_t count, std::int32_t stride, ComputeBufferType type,
                     ZeroedBytes bytes)
        : count_(count),
          stride_(stride),
          type_(type),
          size_(static_cast<std::size_t>(count) * static_cast<std::size_t>(stride)),
          bytes_(std::move(bytes)) {}

    std::int32_t Count() const override { return count_; }
    std::int32_t Stride() const override { return stride_; }
    ComputeBufferType Type() const override { return type_; }
    std::int32_t AppendCount() const override {
        CheckLive();
        return counter_.load();
    }

    void Release() override {
        released_ = true;
        bytes_.reset();
        size_ = 0;
    }
    bool IsReleased() const override { return released_; }

    KernelBuffer View(AppendStage* stage) {
        CheckLive();
        return KernelBuffer(std::span<std::byte>(bytes_.get(), size_), stride_,
                            type_ == ComputeBufferType::Append ? &counter_ : nullptr, stage);
    }

    // The next block of free elements for a stage: its first index and how many, 0 once the
    // buffer is full.
    std::pair<std::int64_t, std::int32_t> Reserve(std::int32_t block) {
        const std::int64_t first = reserved_.fetch_add(block, std::memory_order_relaxed);
        return {first,
                static_cast<std::int32_t>(std::clamp<std::int64_t>(count_ - first, 0, block))};
    }

    // Before a dispatch: stages reserve from the elements after the ones already appended.
    void BeginDispatch() { reserved_ = std::min(counter_.load(), count_); }

    // The bytes of element `index`, for a stage writing in the room it reserved.
    std::byte* Element(std::int64_t index) {
        return bytes_.get() + static_cast<std::size_t>(index) * stride_;
    }

    // After a dispatch: the room the stages reserved but left unused below the end of what they
    // wrote is filled with elements moved down from above it, then, while room is left, with the
    // elements they could not reserve room for; every append counts.
    template <class Stages>
    void FinishDispatch(const Stages& stages) {
        if (released_) {
            return;
        }
        const std::int64_t reservedEnd = std::min<std::int64_t>(reserved_.load(), count_);
        std::int64_t appends = counter_.load();
        std::vector<std::pair<std::int64_t, std::int64_t>> gaps;
        std::int64_t unused = 0;
        for (const auto* stage : stages) {
            appends += stage->Appends();
            if (const auto gap = stage->Unused(); gap.second > 0) {
                gaps.push_back(gap);
                unused += gap.second;
            }
        }
        std::sort(gaps.begin(), gaps.end());
        const std::int64_t end = reservedEnd - unused;
        // The elements written at `end` or above move down into the gaps below it.
        std::vector<bool> gapAbove(static_cast<std::size_t>(reservedEnd - end));
        for (const auto& [first, length] : gaps) {
            for (std::int64_t at = std::max(first, end); at < first + length; ++at) {
                gapAbove[static_cast<std::size_t>(at - end)] = true;
            }
        }
        std::int64_t from = end;
        for (const auto& [first, length] : gaps) {
            for (std::int64_t to = first; to < std::min(first + length, end); ++to) {
                while (gapAbove[static_cast<std::size_t>(from - end)]) {
                    ++from;
                }
                std::copy_n(Element(from), stride_, Element(to));
                // Room nobody appended to reads as zeros.
                std::fill_n(Element(from++), stride_, std::byte{0});
            }
        }
        std::int64_t next = end;
        for (const auto* stage : stages) {
            next = stage->CopyOverflow(bytes_.get(), next, count_);
        }
        counter_ = static_cast<std::int32_t>(
            std::min<std::int64_t>(appends, std::numeric_limits<std::int32_t>::max()));
    }

  protected:
    void WriteBytes(std::span<const std::byte> data) override {
        CheckLive();
        CheckFits(data.size());
        std::copy(data.begin(), data.end(), bytes_.get());
    }

    void ReadBytes(std::span<std::byte> data) const override {
        CheckLive();
        CheckFits(data.size());
        std::copy_n(bytes_.get(), data.size(), data.begin());
    }

  private:
    void CheckLive() const {
        if (released_) {
            throw InvalidOperationError("The compute buffer has been released");
        }
    }

    void CheckFits(std::size_t size) const {
        if (size > size_) {
            throw ArgumentError("A transfer of " + std::to_string(size) +
                                " bytes does not fit a compute buffer of " + std::to_string(size_));
        }
    }

    std::int32_t count_;
    std::int32_t stride_;
    ComputeBufferType type_;
    std::size_t size_;
    ZeroedBytes bytes_;
    std::atomic<std::int32_t> counter_{0};
    // Elements handed to the stages of the dispatch under way.
    std::atomic<std::int64_t> reserved_{0};
    bool released_ = false;
};

// One worker's appends to one buffer in a dispatch: room is reserved a block at a time, so the
// workers seldom meet on the buffer, and each element is written straight into its room. Once
// the buffer is full, a few more are kept, to fill the room other stages reserved but left.
class CpuAppendStage final : public AppendStage {
  public:
    static constexpr std::int32_t kBlock = 256;

    CpuAppendStage(CpuComputeBuffer& buffer, std::size_t workers)
        : buffer_(buffer),
          stride_(static_cast<std::size_t>(buffer.Stride())),
          // Every other stage leaves less than a block unused.
          overflowLimit_(workers * kBlock) {}

    void Append(const std::byte* element) override {
        ++appends_;
        if (room_ == 0 && !full_) {
            std::tie(next_, room_) = buffer_.Reserve(kBlock);
            full_ = room_ == 0;
        }
        if (room_ > 0) {
            --room_;
            std::copy_n(element, stride_, buffer_.Element(next_++));
        } else if (overflow_.size() < overflowLimit_ * stride_) {
            overflow_.insert(overflow_.end(), element, element + stride_);
        }
    }

    std::int64_t Appends() const { return appends_; }

    // The room reserved but not written: its first element and how many.
    std::pair<std::int64_t, std::int64_t> Unused() const { return {next_, room_}; }

    // Copies overflow elements to element `at` on while there is room below `count`.
    std::int64_t CopyOverflow(std::byte* bytes, std::int64_t at, std::int64_t count) const {
        const auto rows = std::min(static_cast<std::int64_t>(overflow_.size() / stride_),
                                   std::max<std::int64_t>(count - at, 0));
        std::copy_n(overflow_.begin(), static_cast<std::size_t>(rows) * stride_,
                    bytes + static_cast<std::size_t>(at) * stride_);
        return at + rows;
    }

  private:
    CpuComputeBuffer& buffer_;
    std::size_t stride_;
    std::size_t overflowLimit_;
    std::int64_t appends_ = 0;
    // The next element of the room reserved, and how much of it is left.
    std::int64_t next_ = 0;
    std::int32_t room_ = 0;
    bool full_ = false;
    std::vector<std::byte> overflow_;
};

// The stages of one worker, one per append buffer it has bound.
class WorkerStages {
  public:
    explicit WorkerStages(std::size_t workers) : workers_(workers) {}

    CpuAppendStage* For(CpuComputeBuffer& buffer) {
        auto& stage = stages_[&buffer];
        if (!stage) {
            stage = std::make_unique<CpuAppendStage>(buffer, workers_);
        }
        return stage.get();
    }
    const CpuAppendStage* Find(const CpuComputeBuffer& buffer) const {
        const auto found = stages_.find(&buffer);
        return found == stages_.end() ? nullptr : found->second.get();
    }

  private:
    std::size_t workers_;
    std::map<const CpuComputeBuffer*, std::unique_ptr<CpuAppendStage>> stages_;
};

using Buffers = std::map<std::string, std::shared_ptr<CpuComputeBuffer>, std::less<>>;

class CpuKernelArguments final : public KernelArguments {
  public:
    CpuKernelArguments(const std::map<std::string, std::int32_t, std::less<>>& ints,
                       const std::map<std::string, float, std::less<>>& floats,
                       const Buffers& buffers, WorkerStages& stages)
        : ints_(ints), floats_(floats), buffers_(buffers), stages_(stages) {}

    std::int32_t Int(std::string_view name) const override { return Find(ints_, name, "integer"); }
    float Float(std::string_view name) const override { return Find(floats_, name, "float"); }
    KernelBuffer Buffer(std::string_view name) const override {
        CpuComputeBuffer& buffer = *Find(buffers_, name, "buffer");
        return buffer.View(buffer.Type() == ComputeBufferType::Append ? stages_.For(buffer)
                                                                      : nullptr);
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
    WorkerStages& stages_;
};

// Threads kept for the program's life and woken for each dispatch, so a search of many small
// dispatches starts its threads once. The dispatching thread works too.
class WorkerPool {
  public:
    // Called once per chunk, with its first index and the one past its last.
    using Body = std::function<void(std::uint64_t, std::uint64_t)>;
    // Worker 0 is the dispatching thread; called on the worker's thread before its first chunk.
    using BodyFor = std::function<Body(std::size_t worker)>;

    std::size_t Workers() const { return threads_.size() + 1; }

    explicit WorkerPool(unsigned helpers) {
        for (unsigned i = 0; i < helpers; ++i) {
            threads_.emplace_back([this, worker = std::size_t{i} + 1] { Serve(worker); });
        }
    }

    ~WorkerPool() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_) {
            thread.join();
        }
    }

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs body over [0, count) in chunks, each worker with the body bodyFor gives it
    // (the dispatching thread's made first, its exception thrown at once); the first exception
    // of the work wins, stops the rest and is rethrown here once every thread is done.
    void Run(std::uint64_t count, const BodyFor& bodyFor) {
        const std::lock_guard dispatching(runLock_);
        Body first = bodyFor(0);
        bodyFor_ = &bodyFor;
        count_ = count;
        next_ = 0;
        failed_ = false;
        error_ = nullptr;
        // Only as many helpers as there are chunks beyond the first are woken: a dispatch of a
        // few chunks leaves the rest asleep.
        const std::uint64_t chunks = count / kChunk + (count % kChunk != 0);
        const std::size_t helpers =
            chunks > 1 ? std::min<std::uint64_t>(threads_.size(), chunks - 1) : 0;
        const bool helped = helpers > 0;
        if (helped) {
            {
                const std::lock_guard lock(mutex_);
                busy_ = helpers;
                tickets_ = helpers;
            }
            if (helpers == threads_.size()) {
                wake_.notify_all();
            } else {
                for (std::size_t i = 0; i < helpers; ++i) {
                    wake_.notify_one();
                }
            }
        }
        Work(&first, 0);
        if (helped) {
            std::unique_lock lock(mutex_);
            done_.wait(lock, [this] { return busy_ == 0; });
        }
        bodyFor_ = nullptr;
        if (error_) {
            std::rethrow_exception(error_);
        }
    }

  private:
    static constexpr std::uint64_t kChunk = 4096;

    void Serve(std::size_t worker) {
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || tickets_ > 0; });
                if (stopping_) {
                    return;
                }
                --tickets_;
            }
            Work(nullptr, worker);
            {
                const std::lock_guard lock(mutex_);
                --busy_;
            }
            done_.notify_one();
        }
    }

    // `body` null: made by bodyFor_ at the first chunk this worker takes.
    void Work(const Body* body, std::size_t worker) {
        Body own;
        while (!failed_.load(std::memory_order_relaxed)) {
            const std::uint64_t start = next_.fetch_add(kChunk, std::memory_order_relaxed);
            if (start >= count_) {
                return;
            }
            try {
                if (body == nullptr) {
                    own = (*bodyFor_)(worker);
                    body = &own;
                }
                (*body)(start, std::min(count_, start + kChunk));
            } catch (...) {
                const std::lock_guard lock(errorLock_);
                if (!error_) {
                    error_ = std::current_exception();
                }
                failed_ = true;
            }
        }
    }

    std::vector<std::thread> threads_;
    std::mutex runLock_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    // Helpers still to join the dispatch under way, and those not yet done with it.
    std::size_t tickets_ = 0;
    std::size_t busy_ = 0;
    bool stopping_ = false;
    // The dispatch under way; written before the helpers are woken, under mutex_.
    const BodyFor* bodyFor_ = nullptr;
    std::uint64_t count_ = 0;
    std::atomic<std::uint64_t> next_{0};
    std::atomic<bool> failed_{false};
    std::mutex errorLock_;
    std::exception_ptr error_;
};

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
        if (count < 0 || stride < 1) {
            throw ArgumentOutOfRangeError("A compute buffer of " + std::to_string(count) +
                                          " elements of " + std::to_string(stride) + " bytes");
        }
        const std::size_t size = static_cast<std::size_t>(count) * static_cast<std::size_t>(stride);
        const bool byWorkers = size >= kClearedByWorkersFrom && size <= kClearedByWorkersUpTo;
        ZeroedBytes bytes = Allocate(size, !byWorkers);
        if (byWorkers) {
            std::byte* const start = bytes.get();
            Pool().Run((size + kClearedPerThread - 1) / kClearedPerThread,
                       [start, size](std::size_t) -> WorkerPool::Body {
                           return [start, size](std::uint64_t begin, std::uint64_t end) {
                               const std::size_t from = begin * kClearedPerThread;
                               std::fill(
                                   start + from,
                                   start + std::min<std::size_t>(size, end * kClearedPerThread),
                                   std::byte{0});
                           };
                       });
        }
        return std::make_shared<CpuComputeBuffer>(count, stride, type, std::move(bytes));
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
        const Buffers& buffers = bindings_[static_cast<std::size_t>(kernel)];
        const ThreadId size = definition.threadsPerGroup;
        const std::uint64_t width = std::uint64_t{size.x} * static_cast<std::uint64_t>(groupsX);
        const std::uint64_t height = std::uint64_t{size.y} * static_cast<std::uint64_t>(groupsY);
        const std::uint64_t depth = std::uint64_t{size.z} * static_cast<std::uint64_t>(groupsZ);
        const std::size_t workers = Pool().Workers();
        std::vector<WorkerStages> stages;
        for (std::size_t w = 0; w < workers; ++w) {
            stages.emplace_back(workers);
        }
        // A buffer bound under two names is one buffer.
        std::vector<CpuComputeBuffer*> bound;
        for (const auto& [name, buffer] : buffers) {
            if (std::find(bound.begin(), bound.end(), buffer.get()) == bound.end()) {
                bound.push_back(buffer.get());
                buffer->BeginDispatch();
            }
        }
        const auto finish = [&] {
            for (CpuComputeBuffer* buffer : bound) {
                std::vector<const CpuAppendStage*> ofBuffer;
                for (const WorkerStages& worker : stages) {
                    if (const CpuAppendStage* stage = worker.Find(*buffer)) {
                        ofBuffer.push_back(stage);
                    }
                }
                buffer->FinishDispatch(ofBuffer);
            }
        };
        try {
            pool_->Run(width * height * depth, [&](std::size_t worker) -> WorkerPool::Body {
                const CpuKernelArguments arguments(ints_, floats_, buffers, stages[worker]);
                // A chunk that crosses rows of the grid is one run per row.
                return [body = definition.bind(arguments), width, height](std::uint64_t begin,
                                                                          std::uint64_t end) {
                    while (begin < end) {
                        const std::uint64_t x = begin % width;
                        const std::uint64_t count = std::min(end - begin, width - x);
                        body(ThreadRun{{static_cast<std::uint32_t>(x),
                                        static_cast<std::uint32_t>(begin / width % height),
                                        static_cast<std::uint32_t>(begin / width / height)},
                                       static_cast<std::uint32_t>(count)});
                        begin += count;
                    }
                };
            });
        } catch (...) {
            // What was appended before the failure stays, as without stages.
            finish();
            throw;
        }
        finish();
    }

  private:
    WorkerPool& Pool() {
        if (!pool_) {
            pool_ =
                std::make_unique<WorkerPool>(std::max(1u, std::thread::hardware_concurrency()) - 1);
        }
        return *pool_;
    }

    const KernelDefinition& Kernel(std::int32_t kernel) const {
        if (kernel < 0 || static_cast<std::size_t>(kernel) >= kernels_.size()) {
            throw ArgumentOutOfRangeError("No kernel has the handle " + std::to_string(kernel));
        }
        return kernels_[static_cast<std::size_t>(kernel)];
    }

    std::vector<KernelDefinition> kernels_;
    std::vector<Buffers> bindings_;
    std::map<std::string, std::int32_t, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    // Started at the first dispatch or the first buffer its workers clear.
    std::unique_ptr<WorkerPool> pool_;
};

}  // namespace

std::shared_ptr<ComputeProgram> CreateCpuComputeProgram(std::vector<KernelDefinition> kernels) {
    return std::make_shared<CpuComputeProgram>(std::move(kernels));
}

}  // namespace platform
