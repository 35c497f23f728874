#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/live_count.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/task.h"

namespace platform {

class Component;
class Engine;
class Scene;
class SceneObject;

// An object template: builds an object tree under the root the engine made for it. The engine
// names the root after the template, runs the builder, sets nothing else, and only then runs
// the creation hooks of everything built. A default-constructed template is "none".
class Template {
  public:
    using Builder = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Builder build);

    explicit operator bool() const { return data_ != nullptr; }
    const std::string& Name() const;
    void Build(SceneObject& root) const;

    friend bool operator==(const Template& a, const Template& b) { return a.data_ == b.data_; }

  private:
    struct Data {
        std::string name;
        Builder build;
    };
    std::shared_ptr<const Data> data_;
};

// A node of a scene: a name, an active flag, a transform and components, owning its children.
// Positions and scales compose down the tree without rotation.
class SceneObject final : public EngineObject {
  public:
    SceneObject(Engine& engine, Scene& scene, std::string name);
    ~SceneObject() override;

    Engine& GetEngine() const { return engine_; }
    Scene& GetScene() const { return *scene_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Runs the activation or deactivation hooks of everything whose state changes.
    void SetActive(bool active);

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale);
    Vec3 WorldPosition() const;
    Vec3 WorldScale() const;
    // Maps a point of this object's local space to world space.
    Vec3 LocalToWorld(Vec3 point) const;

    SceneObject* Parent() const { return parent_; }
    // Moves the object under a new parent (or to its scene's root), keeping its local transform.
    // Throws InvalidOperationError when either is destroyed or being destroyed.
    void SetParent(SceneObject* parent);
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(std::size_t index) const { return *children_.at(index); }
    // The first direct child with the name, or null.
    SceneObject* FindChild(std::string_view name) const;

    // Adds a component. Outside template building its creation hook runs before this returns
    // (when the object is active; otherwise on its first activation). Throws
    // InvalidOperationError on an object that is destroyed or being destroyed.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = Match<T>(*component)) {
                return match;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = Match<T>(*component)) {
                found.push_back(match);
            }
        }
        return found;
    }

    // The first component of type T for which `test` holds, or null; asks without making a list,
    // for the walks that run every frame.
    template <class T, class Test>
    T* FindComponent(Test test) const {
        for (const auto& component : components_) {
            if (auto* match = Match<T>(*component); match && test(*match)) {
                return match;
            }
        }
        return nullptr;
    }

    // Depth first, this object included. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // A call by name, as an SDK or an animation event makes it: every live component of this
    // object that registered a handler under the name gets the argument, in component order.
    // False when the object is inactive or nothing here handles the name. A handler's exception
    // leaves SendMessage.
    bool SendMessage(std::string_view name, const std::string& argument = {});

  private:
    friend class Engine;
    friend class Scene;

    template <class T>
    static T* Match(Component& component);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (T* own : GetComponents<T>()) {
            found.push_back(own);
        }
        for (const auto& child : children_) {
            child->CollectInChildren(found, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    void MoveToScene(Scene& scene);
    // Throws InvalidOperationError naming the object once its teardown has begun: nothing may
    // join or leave a tree that is being destroyed. The action reads "Cannot <action> object".
    void RequireNotDestroyed(const std::string& action) const;

    Engine& engine_;
    Scene* scene_;
    std::string name_;
    bool activeSelf_ = true;
    Vec3 localPosition_;
    Vec3 localScale_{1, 1, 1};
    SceneObject* parent_ = nullptr;
    // Set on the whole subtree before its teardown runs any hook.
    bool dying_ = false;
    detail::LiveCount live_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// A behaviour on a scene object. The engine calls the hooks; an exception escaping one is
// logged and the engine goes on.
//
//   OnCreate   when the component first exists on an active object (at once when added at run
//              time; after the whole tree is built when a template or scene is instantiated)
//   OnEnable   after OnCreate, and whenever the component becomes active and enabled again
//   OnStart    once, before the first frame in which the component is active and enabled
//   OnUpdate   every frame while active and enabled
//   OnOverlay  every frame while active and enabled, in the drawing pass
//   OnDisable  when it stops being active and enabled, and before destruction
//   OnQuit     when the application quits
//   OnDestroy  when destroyed, if OnCreate ran
//
// A window host sleeps through frames in which nothing can change (no frame task due, the
// picture the same, no input), so OnUpdate and OnOverlay react to input and state; a change that
// runs on its own from frame to frame keeps a frame task awaiting NextFrame while it lasts.
class Component : public EngineObject {
  public:
    SceneObject& Object() const { return *object_; }
    Engine& GetEngine() const { return object_->GetEngine(); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabled_ && object_->ActiveInHierarchy(); }

    template <class T>
    T* GetComponent() const {
        return object_->GetComponent<T>();
    }

    // Starts a frame task owned by this component; its first step runs before this returns.
    // A task cannot start on an inactive object: it is dropped with a warning.
    TaskHandle StartTask(Task task);
    void StopTask(const TaskHandle& task);
    void StopAllTasks();

    using MessageHandler = std::function<void(const std::string& argument)>;

  protected:
    Component() = default;

    // Makes the handler answer SceneObject::SendMessage calls of the name; a second handler
    // under the same name replaces the first.
    void ReceiveMessage(std::string name, MessageHandler handler);

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnOverlay() {}
    virtual void OnDisable() {}
    virtual void OnQuit() {}
    virtual void OnDestroy() {}

  private:
    friend class Engine;
    friend class SceneObject;

    std::vector<std::pair<std::string, MessageHandler>> messageHandlers_;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool queuedForCreation_ = false;
    bool started_ = false;
    bool enableNotified_ = false;
    // Set once its teardown begins, so hooks that destroy its object cannot run it again.
    bool tearingDown_ = false;
    // Set when it is attached to an object.
    detail::LiveCount live_;
};

template <class T>
T* SceneObject::Match(Component& component) {
    return component.IsDestroyed() ? nullptr : dynamic_cast<T*>(&component);
}

// A loaded scene: a name and its root objects.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    std::size_t RootCount() const { return roots_.size(); }
    SceneObject& Root(std::size_t index) const { return *roots_.at(index); }

  private:
    friend class Engine;
    friend class SceneObject;

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace platform
