// Creation, activation and destruction of objects and components, and the per-frame hook passes.
#include <algorithm>

#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/type_name.h"

namespace platform {

namespace {
// For walks that run no hooks, so the tree cannot change under them.
template <class Visit>
void PreOrder(SceneObject& object, const Visit& visit) {
    visit(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        PreOrder(object.Child(i), visit);
    }
}

// The object and those descendants whose own flag lets an activation change reach them. The
// visit runs hooks, which may destroy or move children: each level walks a snapshot and skips
// children that are gone or no longer there.
template <class Visit>
void ReachedByActivation(SceneObject& object, const Visit& visit) {
    visit(object);
    std::vector<Ref<SceneObject>> children;
    children.reserve(object.ChildCount());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        children.emplace_back(object.Child(i));
    }
    for (const Ref<SceneObject>& child : children) {
        if (child && child->Parent() == &object && child->ActiveSelf()) {
            ReachedByActivation(*child, visit);
        }
    }
}

// Hooks may add or remove components; walks that run them go over a snapshot.
std::vector<Component*> ComponentsOf(const SceneObject& object) {
    std::vector<Component*> components;
    components.reserve(object.Components().size());
    for (const auto& component : object.Components()) {
        components.push_back(component.get());
    }
    return components;
}
}  // namespace

void Engine::CallHook(Component& component, void (Component::*hook)(), const char* name) {
    try {
        (component.*hook)();
    } catch (...) {
        LogException(
            TypeName(typeid(component)) + "." + name + " on '" + component.Object().Name() + "'",
            std::current_exception());
    }
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    if (tearingDown_) {
        throw InvalidOperationError("Cannot create '" + name + "' while the engine shuts down");
    }
    if (parent) {
        parent->RequireNotDestroyed("create '" + name + "' under");
    }
    Scene& scene = parent ? parent->GetScene() : ActiveScene();
    auto object = std::make_unique<SceneObject>(*this, scene, std::move(name));
    SceneObject& created = *object;
    object->parent_ = parent;
    (parent ? parent->children_ : scene.roots_).push_back(std::move(object));
    MarkSceneChanged();
    return created;
}

SceneObject& Engine::Instantiate(const Template& objectTemplate, SceneObject* parent) {
    if (!objectTemplate) {
        throw NullReferenceError("The template to instantiate is not set");
    }
    SceneObject& root = CreateObject(objectTemplate.Name(), parent);
    ++openBuilds_;
    try {
        objectTemplate.Build(root);
    } catch (...) {
        // The failed tree goes without the creation hooks it was waiting for; the rest of the
        // batch still gets created.
        DestroyNow(root);
        EndBuild();
        throw;
    }
    EndBuild();
    return root;
}

void Engine::EndBuild() {
    if (--openBuilds_ > 0) {
        return;
    }
    // Taken first: components added by these hooks are created at once.
    const std::vector<Component*> batch = std::exchange(creationBatch_, {});
    for (Component* component : batch) {
        component->queuedForCreation_ = false;
    }
    for (Component* component : batch) {
        if (!component->IsDestroyed() && !component->created_ &&
            component->Object().ActiveInHierarchy()) {
            Create(*component);
        }
    }
}

void Engine::Attach(SceneObject& object, std::unique_ptr<Component> component) {
    object.RequireNotDestroyed("add a component to");
    Component& added = *component;
    added.object_ = &object;
    added.live_ = detail::LiveCount(liveComponents_);
    object.components_.push_back(std::move(component));
    MarkSceneChanged();
    if (openBuilds_ > 0) {
        added.queuedForCreation_ = true;
        creationBatch_.push_back(&added);
    } else if (object.ActiveInHierarchy()) {
        Create(added);
    }
}

void Engine::Create(Component& component) {
    component.created_ = true;
    pendingStarts_.emplace_back(&component);
    CallHook(component, &Component::OnCreate, "OnCreate");
    if (!component.IsDestroyed() && component.IsActiveAndEnabled()) {
        Notify(component, true);
    }
}

void Engine::Notify(Component& component, bool active) {
    if (active == component.enableNotified_) {
        return;
    }
    component.enableNotified_ = active;
    if (active) {
        CallHook(component, &Component::OnEnable, "OnEnable");
    } else {
        CallHook(component, &Component::OnDisable, "OnDisable");
    }
}

void Engine::OnActivationChanged(SceneObject& object, bool wasActive) {
    // Its own flag or its place in the tree changed, whatever that does to its activity.
    MarkSceneChanged();
    const bool active = object.ActiveInHierarchy();
    if (active == wasActive) {
        return;
    }
    ReachedByActivation(object, [&](SceneObject& reached) {
        for (Component* component : ComponentsOf(reached)) {
            if (component->IsDestroyed() || component->queuedForCreation_) {
                continue;
            }
            if (!active) {
                StopTasks(*component);
                Notify(*component, false);
            } else if (!component->created_) {
                Create(*component);
            } else if (component->enabled_) {
                Notify(*component, true);
            }
        }
    });
}

void Engine::RunFirstFrameHooks() {
    std::vector<Ref<Component>> waiting;
    // OnStart may create components that start in this same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* component = pendingStarts_[i].Get();
        if (!component || component->started_) {
            continue;
        }
        if (!component->IsActiveAndEnabled()) {
            waiting.push_back(pendingStarts_[i]);
            continue;
        }
        component->started_ = true;
        CallHook(*component, &Component::OnStart, "OnStart");
    }
    pendingStarts_ = std::move(waiting);
}

void Engine::CollectComponents(std::vector<Component*>& out) const {
    for (const Scene* scene : LoadedScenes()) {
        for (const auto& root : scene->roots_) {
            PreOrder(*root, [&](SceneObject& object) {
                for (const auto& component : object.components_) {
                    out.push_back(component.get());
                }
            });
        }
    }
}

const std::vector<Component*>& Engine::TreeComponents() {
    if (treeComponentsAt_ != sceneChanges_) {
        treeComponents_.clear();
        CollectComponents(treeComponents_);
        treeComponentsAt_ = sceneChanges_;
    }
    return treeComponents_;
}

void Engine::RunEachFrameHooks(void (Component::*hook)(), const char* name) {
    // A copy: the hooks may change the trees.
    const std::vector<Component*> components = TreeComponents();
    for (Component* component : components) {
        if (!component->IsDestroyed() && component->started_ && component->IsActiveAndEnabled()) {
            CallHook(*component, hook, name);
        }
    }
}

void Engine::Destroy(SceneObject& object) {
    pendingObjectDestroys_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    pendingComponentDestroys_.emplace_back(&component);
}

void Engine::TearDown(Component& component) {
    if (component.tearingDown_) {
        return;
    }
    component.tearingDown_ = true;
    MarkSceneChanged();
    StopTasks(component);
    if (component.object_->ActiveInHierarchy()) {
        Notify(component, false);
    }
    if (component.created_) {
        CallHook(component, &Component::OnDestroy, "OnDestroy");
    }
    StopTasks(component);  // OnDestroy may have started some
    component.liveness_->alive = false;
}

void Engine::TearDown(SceneObject& object) {
    // Marked before any hook runs, so the hooks cannot add to the tree being torn down, and
    // the tree stays the one collected here.
    std::vector<SceneObject*> tree;
    MarkSceneChanged();
    PreOrder(object, [&](SceneObject& reached) {
        reached.dying_ = true;
        tree.push_back(&reached);
    });
    if (object.ActiveInHierarchy()) {
        ReachedByActivation(object, [&](SceneObject& reached) {
            for (Component* component : ComponentsOf(reached)) {
                if (!component->IsDestroyed()) {
                    StopTasks(*component);
                    Notify(*component, false);
                }
            }
        });
    }
    for (SceneObject* reached : tree) {
        for (Component* component : ComponentsOf(*reached)) {
            if (!component->IsDestroyed()) {
                TearDown(*component);
            }
        }
    }
    for (SceneObject* reached : tree) {
        reached->liveness_->alive = false;
    }
}

void Engine::Detach(SceneObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& sibling) { return sibling.get() == &object; });
    if (it != siblings.end()) {
        deadObjects_.push_back(std::move(*it));
        siblings.erase(it);
        MarkSceneChanged();
    }
}

void Engine::DestroyNow(SceneObject& object) {
    // From a hook of its own teardown: the teardown under way finishes it.
    if (object.dying_) {
        return;
    }
    TearDown(object);
    Detach(object);
}

void Engine::FlushDestruction() {
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        for (const Ref<Component>& pending : std::exchange(pendingComponentDestroys_, {})) {
            if (Component* component = pending.Get()) {
                TearDown(*component);
                auto& owned = component->object_->components_;
                auto it = std::find_if(owned.begin(), owned.end(),
                                       [&](const auto& c) { return c.get() == component; });
                deadComponents_.push_back(std::move(*it));
                owned.erase(it);
                MarkSceneChanged();
            }
        }
        for (const Ref<SceneObject>& pending : std::exchange(pendingObjectDestroys_, {})) {
            if (SceneObject* object = pending.Get()) {
                DestroyNow(*object);
            }
        }
    }
}

void Engine::KeepAcrossLoads(SceneObject& object) {
    object.RequireNotDestroyed("keep across scene loads");
    SceneObject* root = &object;
    while (root->parent_) {
        root = root->parent_;
    }
    if (&root->GetScene() == keptScene_.get()) {
        return;
    }
    auto& roots = root->scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(),
                           [&](const auto& candidate) { return candidate.get() == root; });
    if (it == roots.end()) {
        throw InvalidOperationError("Cannot keep across scene loads object '" + object.Name() +
                                    "': it is in no scene");
    }
    keptScene_->roots_.push_back(std::move(*it));
    roots.erase(it);
    MarkSceneChanged();
    root->MoveToScene(*keptScene_);
}

void Engine::PerformSceneLoad(const std::string& name) {
    auto builder = sceneBuilders_.find(name);
    if (builder == sceneBuilders_.end()) {
        log_.Write(LogLevel::Error, "Scene '" + name + "' is not in the build");
        return;
    }
    // Only the roots there now: objects that teardown hooks create belong to the new scene, and
    // roots the hooks keep across loads or move under a new object stay.
    std::vector<Ref<SceneObject>> oldRoots;
    for (const auto& root : activeScene_->roots_) {
        oldRoots.emplace_back(*root);
    }
    for (const Ref<SceneObject>& old : oldRoots) {
        SceneObject* root = old.Get();
        if (root && !root->parent_ && root->scene_ == activeScene_.get()) {
            DestroyNow(*root);
        }
    }
    // The scene object is reused, so objects that are still being torn down keep a valid scene.
    activeScene_->name_ = name;
    ++openBuilds_;
    try {
        builder->second(*this);
    } catch (...) {
        LogException("building scene '" + name + "'", std::current_exception());
    }
    EndBuild();
}

}  // namespace platform
