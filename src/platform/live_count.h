#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace platform::detail {

// Counts one instance in a shared count for as long as it lives: scene objects, components and
// frame tasks carry one, so a leak shows as a count that does not come back. The count is
// shared, so an instance that outlives its engine still has one to leave.
class LiveCount {
  public:
    LiveCount() = default;
    explicit LiveCount(std::shared_ptr<std::size_t> count) : count_(std::move(count)) { ++*count_; }
    ~LiveCount() { Leave(); }
    LiveCount(const LiveCount&) = delete;
    LiveCount& operator=(const LiveCount&) = delete;
    LiveCount& operator=(LiveCount&& other) noexcept {
        if (this != &other) {
            Leave();
            count_ = std::exchange(other.count_, nullptr);
        }
        return *this;
    }

  private:
    void Leave() {
        if (count_) {
            --*count_;
        }
    }

    std::shared_ptr<std::size_t> count_;
};

}  // namespace platform::detail
