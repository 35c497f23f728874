#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

using ListenerId = std::uint64_t;

// A multicast event. Raising calls the listeners in the order they were added; a listener added
// or removed while the event is being raised takes effect from the next raise.
template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    ListenerId Add(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }

    void Remove(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
    }

    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    std::size_t Size() const { return listeners_.size(); }

    void Raise(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot) {
            entry.listener(args...);
        }
    }

  private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };

    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
};

// An editor-bound list of actions, such as a button's click handlers, wired up in content/.
using ActionList = Event<>;

}  // namespace platform
