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

namespace detail {
// Logs an action's exception in the current engine; false when no engine runs.
bool LogActionError(std::exception_ptr error);
}  // namespace detail

// An editor-bound list of actions, such as a button's click handlers or a toggle's change
// handlers, wired up in content/. Unlike a plain event, an action that throws does not stop the
// others: the current engine logs the error and the next action runs. With no engine, the first
// error is rethrown once every action has run. Not an Event, so nothing can raise it as a
// plain one.
template <class... Args>
class ActionList {
  public:
    ListenerId Add(typename Event<Args...>::Listener action) {
        return actions_.Add(std::move(action));
    }
    void Remove(ListenerId id) { actions_.Remove(id); }
    void Clear() { actions_.Clear(); }
    bool Empty() const { return actions_.Empty(); }
    std::size_t Size() const { return actions_.Size(); }

    void Raise(Args... args) const {
        std::exception_ptr first;
        actions_.RaiseIsolated(
            [&first](std::exception_ptr error) {
                if (!detail::LogActionError(error) && !first) {
                    first = error;
                }
            },
            args...);
        if (first) {
            std::rethrow_exception(first);
        }
    }

  private:
    Event<Args...> actions_;
};

}  // namespace platform
