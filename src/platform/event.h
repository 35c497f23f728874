#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

using ListenerId = std::uint64_t;

// A multicast event. Raising calls the listeners in the order they were added; a listener added
// or removed while the event is being raised takes effect from the next raise. An exception
// escaping a listener leaves Raise and skips the listeners after it.
template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    ListenerId Add(Listener listener) {
        listeners_.push_back({++lastId_, std::make_shared<Listener>(std::move(listener))});
        return lastId_;
    }

    void Remove(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
    }

    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    std::size_t Size() const { return listeners_.size(); }

    void Raise(Args... args) const {
        for (const Entry& entry : Snapshot()) {
            (*entry.listener)(args...);
        }
    }

    // Calls every listener even when some throw, handing each escaping exception to onError.
    template <class OnError>
    void RaiseIsolated(const OnError& onError, Args... args) const {
        for (const Entry& entry : Snapshot()) {
            try {
                (*entry.listener)(args...);
            } catch (...) {
                onError(std::current_exception());
            }
        }
    }

  private:
    struct Entry {
        ListenerId id;
        // Shared, so a raise copies pointers: a listener keeps its own state from raise to
        // raise, and one removed while it runs lives until the raise is done with it.
        std::shared_ptr<Listener> listener;
    };

    std::vector<Entry> Snapshot() const { return listeners_; }

    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
};

// An editor-bound list of actions, such as a button's click handlers, wired up in content/.
// Unlike a plain event, an action that throws does not stop the others: the current engine logs
// the error and the next action runs. With no engine, the first error is rethrown once every
// action has run.
class ActionList : public Event<> {
  public:
    void Raise() const;
};

}  // namespace platform
