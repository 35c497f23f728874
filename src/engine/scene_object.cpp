#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/scene.h"

namespace platform {

Template::Template(std::string name, Builder build)
    : data_(std::make_shared<const Data>(Data{std::move(name), std::move(build)})) {}

const std::string& Template::Name() const {
    // Gives a template without data something that outlives the call to return by reference.
    static const std::string none;
    return data_ ? data_->name : none;
}

void Template::Build(SceneObject& root) const {
    if (data_ && data_->build) {
        data_->build(root);
    }
}

SceneObject::SceneObject(Engine& engine, Scene& scene, std::string name)
    : engine_(engine), scene_(&scene), name_(std::move(name)), live_(engine.liveObjects_) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    // The walk starts at the object itself; one inactive or destroyed ancestor makes it inactive
    // even when its own flag is set.
    for (const SceneObject* object = this; object; object = object->parent_) {
        if (!object->activeSelf_ || object->IsDestroyed()) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    // Read before the flag changes, because the old state cannot be worked out afterwards.
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    engine_.OnActivationChanged(*this, wasActive);
}

void SceneObject::SetLocalPosition(Vec3 position) {
    if (!(position == localPosition_)) {
        localPosition_ = position;
        engine_.MarkSceneChanged();
    }
}

void SceneObject::SetLocalScale(Vec3 scale) {
    if (!(scale == localScale_)) {
        localScale_ = scale;
        engine_.MarkSceneChanged();
    }
}

Vec3 SceneObject::WorldScale() const {
    return parent_ ? Scale(parent_->WorldScale(), localScale_) : localScale_;
}

Vec3 SceneObject::WorldPosition() const {
    return parent_ ? parent_->LocalToWorld(localPosition_) : localPosition_;
}

Vec3 SceneObject::LocalToWorld(Vec3 point) const {
    // With the parent at x = 10 and a world scale of 2, a child's local x of 3 lands at 10 + 2 * 3
    // = 16. No rotation takes part.
    return WorldPosition() + Scale(WorldScale(), point);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        // Looks at direct children alone. A destroyed child may still be in the list and is passed
        // over; among equal names the first wins.
        if (child->name_ == name && !child->IsDestroyed()) {
            return child.get();
        }
    }
    return nullptr;
}

namespace {
std::unique_ptr<SceneObject> Take(std::vector<std::unique_ptr<SceneObject>>& from,
                                  const SceneObject& object) {
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->get() == &object) {
            // Moved out before the erase, which would otherwise destroy the object along with its
            // pointer.
            auto owned = std::move(*it);
            from.erase(it);
            return owned;
        }
    }
    throw InvalidOperationError("Object '" + object.Name() + "' is not where its parent says");
}

}  // namespace

void SceneObject::RequireNotDestroyed(const std::string& action) const {
    if (dying_ || IsDestroyed()) {
        throw InvalidOperationError("Cannot " + action + " object '" + name_ + "', which is " +
                                    (IsDestroyed() ? "destroyed" : "being destroyed"));
    }
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == parent_) {
        return;
    }
    RequireNotDestroyed("move");
    if (parent) {
        parent->RequireNotDestroyed("move '" + name_ + "' under");
    }
    // Starting at the new parent itself also catches an object moved under itself. With A above B,
    // moving A under B visits B, then A, and throws. This comes before anything is changed, so a
    // refused move leaves the tree as it was.
    for (const SceneObject* ancestor = parent; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == this) {
            throw InvalidOperationError("Object '" + name_ + "' cannot become its own descendant");
        }
    }
    const bool wasActive = ActiveInHierarchy();
    // The list to take from depends on the old `parent_`, so this must come before the assignment.
    // Until the push below, `self` is the object's sole owner. The local position and scale stay
    // as they are, so the object may shift in the world.
    auto self = Take(parent_ ? parent_->children_ : scene_->roots_, *this);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
        MoveToScene(*parent->scene_);
    } else {
        // `scene_` is not touched here: a detached object becomes a root of the scene it was
        // already in.
        scene_->roots_.push_back(std::move(self));
    }
    engine_.OnActivationChanged(*this, wasActive);
}

void SceneObject::MoveToScene(Scene& scene) {
    scene_ = &scene;
    // Every object holds its own scene pointer, so the whole subtree has to follow.
    for (const auto& child : children_) {
        child->MoveToScene(scene);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    engine_.Attach(*this, std::move(component));
}

bool SceneObject::SendMessage(std::string_view name, const std::string& argument) {
    if (!ActiveInHierarchy()) {
        return false;
    }
    // A snapshot: handlers may add components or destroy this object.
    std::vector<std::pair<Ref<Component>, Component::MessageHandler>> receivers;
    for (const auto& component : components_) {
        for (const auto& [handlerName, handler] : component->messageHandlers_) {
            if (handlerName == name && !component->IsDestroyed()) {
                receivers.emplace_back(component.get(), handler);
            }
        }
    }
    bool received = false;
    for (const auto& [component, handler] : receivers) {
        // An earlier handler may have destroyed this component, so each reference is tested just
        // before its call. The object's activity was tested once, at the start.
        if (component) {
            received = true;
            handler(argument);
        }
    }
    return received;
}

void Component::ReceiveMessage(std::string name, MessageHandler handler) {
    if (!handler) {
        throw ArgumentError("A message handler for '" + name + "' is empty");
    }
    // A second handler under the same name replaces the first in its place, so a name occurs at
    // most once and one message calls a component at most once.
    for (auto& [handlerName, existing] : messageHandlers_) {
        if (handlerName == name) {
            existing = std::move(handler);
            return;
        }
    }
    messageHandlers_.emplace_back(std::move(name), std::move(handler));
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    GetEngine().MarkSceneChanged();
    if (created_ && object_->ActiveInHierarchy()) {
        GetEngine().Notify(*this, enabled);
    }
}

TaskHandle Component::StartTask(Task task) {
    if (!object_) {
        throw InvalidOperationError("A component must be on an object to start a task");
    }
    return GetEngine().StartTask(*this, task.Release());
}

void Component::StopTask(const TaskHandle& task) {
    // An empty handle, or a task that another component owns, is ignored.
    if (task.control_ && task.control_->owner == this) {
        GetEngine().StopTask(*task.control_);
    }
}

void Component::StopAllTasks() {
    GetEngine().StopTasks(*this);
}

}  // namespace platform
