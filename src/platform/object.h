#pragma once

#include <memory>
#include <string>

#include "platform/errors.h"

namespace platform {

namespace detail {
struct Liveness {
    bool alive = true;
};
}  // namespace detail

// Base of everything the engine can destroy: scene objects and components. Weak references to
// it read as null from the moment it is destroyed.
class EngineObject {
  public:
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    bool IsDestroyed() const { return !liveness_->alive; }

  protected:
    EngineObject() = default;
    virtual ~EngineObject() { liveness_->alive = false; }

  private:
    template <class T>
    friend class Ref;
    friend class Engine;

    std::shared_ptr<detail::Liveness> liveness_ = std::make_shared<detail::Liveness>();
};

// A weak reference to a scene object or component: "unset" and "destroyed" are the same test.
// Reaching through a null reference throws NullReferenceError.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) {
            liveness_ = static_cast<const EngineObject*>(target)->liveness_;
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return liveness_ && liveness_->alive ? target_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  private:
    T& Deref() const {
        T* target = Get();
        if (!target) {
            throw NullReferenceError(target_ ? "The object has been destroyed"
                                             : "The reference is not set");
        }
        return *target;
    }

    T* target_ = nullptr;
    std::shared_ptr<const detail::Liveness> liveness_;
};

}  // namespace platform
