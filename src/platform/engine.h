#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/assets.h"
#include "platform/event.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace platform {

// What an engine holds alive, counted as each is made and freed: scene objects, components and
// frame tasks (coroutine frames the engine has taken over). A count that does not come back to
// where it was after a scene is unloaded is a leak.
struct LiveCounts {
    std::size_t objects = 0;
    std::size_t components = 0;
    std::size_t tasks = 0;

    friend bool operator==(const LiveCounts&, const LiveCounts&) = default;
};

struct EngineOptions {
    // Seeds the shared random source; without one the seed comes from the system.
    std::optional<std::uint32_t> seed;
    // Echo log lines to standard error.
    bool echoLog = true;
};

// Builds the objects of a scene; the engine runs their creation hooks once it returns.
using SceneBuilder = std::function<void(Engine&)>;
using AssetLoader = std::function<std::shared_ptr<Asset>()>;

// One running game: scenes, objects, frame tasks, time, the shared random source, the log and
// the built-in resources. There is no global engine; the one most recently constructed on this
// thread is Current() until it is destroyed, which is how the game's statics reach it.
//
// Each Step is one frame: input (the beforeFrame listeners), first-frame hooks, each-frame
// hooks, frame tasks, end of frame (deferred destruction, then a pending scene load), then the
// overlay pass and the render phase (the afterFrame listeners).
class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // --- Built-in content --------------------------------------------------------------------
    void RegisterScene(std::string name, SceneBuilder build);
    bool HasScene(std::string_view name) const;
    void RegisterAsset(std::string name, AssetLoader load);
    void RegisterTemplate(Template objectTemplate);

    // The named data asset, loaded on first use and shared after; null, with a warning naming
    // it, when there is none or it is of another type, so that a misspelt name shows at once.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        const std::shared_ptr<Asset> asset = LoadAnyAsset(name);
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) {
            WarnAssetType(name, *asset, typeid(T));
        }
        return typed;
    }
    // The named object template, or none, with a warning naming it.
    Template LoadTemplate(std::string_view name);

    // --- Frames ------------------------------------------------------------------------------
    // Raised at the start of every frame, once time has moved on: input backends and the UI's
    // pointer dispatch run here. A listener that throws is logged as "the input phase" and the
    // listeners after it still run.
    Event<> beforeFrame;
    // Raised at the end of every frame, after the overlay pass, with the scene as it will be
    // drawn: the post-processing stack renders here. A listener that throws is logged as "the
    // render phase" and the listeners after it still run.
    Event<> afterFrame;
    void Step(float deltaSeconds);
    std::uint64_t FrameCount() const { return frame_; }
    float DeltaTime() const { return static_cast<float>(delta_); }
    double SinceStart() const { return time_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // Runs the quit hooks at the end of this frame; Running() is false after that.
    void Quit();
    bool Running() const { return !quitDone_; }

    // For a host that sleeps while nothing moves. Whether the next Step has work whatever the
    // time and the input: a task resumes on the next frame, a component waits for its first
    // frame, a scene load or the quit is pending. Per-frame hooks are not counted: what they
    // change shows in the picture.
    bool HasWorkForNextFrame() const;
    // The scaled game time at which the earliest timed wait of a task comes due, if any.
    std::optional<double> NextWaitDue() const;

    // --- Scenes and objects --------------------------------------------------------------------
    // Loads the scene at once; for start-up, before the first frame.
    void OpenScene(std::string_view name);
    // Loads the scene in place of all current ones at the end of this frame; objects kept across
    // loads stay, and so do objects that hooks create while the old scene is torn down: they are
    // the new scene's. An unknown name is logged as an error and the current scene stays.
    void LoadScene(std::string_view name);
    const std::string& ActiveSceneName() const;

    // A new empty object at the root of the active scene, or under a parent. While the engine
    // is being destroyed this throws InvalidOperationError, so that hooks running at teardown
    // cannot bring objects back to life; so does a parent that is destroyed or being destroyed.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Builds a template's tree, then runs its creation hooks. Called while another template or
    // a scene is being built, the hooks wait until the outermost build is done. Throws
    // NullReferenceError on none.
    SceneObject& Instantiate(const Template& objectTemplate, SceneObject* parent = nullptr);
    // Destroys at the end of the frame.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Destroys now: hooks run and references read null before this returns. Called from a hook
    // of the object's own teardown it returns at once; that teardown finishes the object.
    void DestroyNow(SceneObject& object);
    // Moves the object's root to the scene that survives scene loads. Throws
    // InvalidOperationError on an object that is destroyed or being destroyed.
    void KeepAcrossLoads(SceneObject& object);

    // The first component of the type on an active object of the loaded scenes (active scene
    // first), depth first.
    template <class T>
    T* FindFirst() const {
        for (const Scene* scene : LoadedScenes()) {
            for (const auto& root : scene->roots_) {
                if (T* found = root->GetComponentInChildren<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // The first active object with the name, depth first.
    SceneObject* FindObject(std::string_view name) const;
    std::vector<const Scene*> LoadedScenes() const;
    // Counts the changes to the trees of the loaded scenes: an object made, destroyed, moved,
    // scaled, switched on or off, put under another parent or kept across loads, a component
    // added, destroyed, enabled or disabled. A host that finds the same count holds the same
    // trees, each object where it was; the components' own values are its to compare.
    std::uint64_t SceneChanges() const { return sceneChanges_; }

    LiveCounts Live() const;

    // --- Services ----------------------------------------------------------------------------
    RandomSource& Random() { return random_; }
    LogBook& Log() { return log_; }
    // Logs an exception that escaped game code, naming where it came from.
    void LogException(std::string_view where, std::exception_ptr error);

    // Per-engine state of a type, made on first use and destroyed with the engine: the home of
    // the game's statics, so every engine starts fresh.
    template <class T>
    T& Local() {
        auto& slot = locals_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_shared<T>();
        }
        return *static_cast<T*>(slot.get());
    }

  private:
    friend class Component;
    friend class SceneObject;
    friend class Task;
    friend class TaskHandle;
    friend struct WaitSeconds;
    friend struct NextFrame;

    std::shared_ptr<Asset> LoadAnyAsset(std::string_view name);
    void WarnAssetType(std::string_view name, const Asset& asset, const std::type_info& wanted);
    Scene& ActiveScene();

    void MarkSceneChanged() { ++sceneChanges_; }

    // Lifecycle, in engine/lifecycle.cpp.
    void Attach(SceneObject& object, std::unique_ptr<Component> component);
    void Create(Component& component);
    void OnActivationChanged(SceneObject& object, bool wasActive);
    void EndBuild();
    void Notify(Component& component, bool active);
    void CallHook(Component& component, void (Component::*hook)(), const char* name);
    void RunFirstFrameHooks();
    void RunEachFrameHooks(void (Component::*hook)(), const char* name);
    void TearDown(SceneObject& object);
    void TearDown(Component& component);
    void Detach(SceneObject& object);
    void FlushDestruction();
    void PerformSceneLoad(const std::string& name);
    void BuildScene(const std::string& name);
    void CollectComponents(std::vector<Component*>& out) const;
    // Every component of the loaded scenes in tree order, collected again only after the trees
    // changed.
    const std::vector<Component*>& TreeComponents();

    // Frame tasks, in engine/tasks.cpp.
    TaskHandle StartTask(Component& owner, Task::Handle handle);
    void StopTasks(const Component& owner);
    void StopTask(detail::TaskControl& control);
    void Resume(std::shared_ptr<detail::TaskControl> control);
    void ResumeWaitersOf(const detail::TaskControl& ended);
    void RunTasks();

    EngineOptions options_;
    Engine* previous_;
    LogBook log_;
    RandomSource random_;

    std::uint64_t frame_ = 0;
    std::uint64_t sceneChanges_ = 0;
    double delta_ = 0;
    double time_ = 0;
    float timeScale_ = 1;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    bool tearingDown_ = false;

    std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
    std::map<std::string, AssetLoader, std::less<>> assetLoaders_;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> loadedAssets_;
    std::map<std::string, Template, std::less<>> templates_;

    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> keptScene_;
    std::optional<std::string> pendingLoad_;
    std::vector<Ref<SceneObject>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    // Objects and components already torn down, freed at the end of the frame so that code
    // still running on them stays safe.
    std::vector<std::unique_ptr<SceneObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    // Components waiting for OnStart, in creation order.
    std::vector<Ref<Component>> pendingStarts_;
    // Template and scene builds under way, nested ones included; components added while any is
    // open wait in the batch until the outermost one finishes.
    int openBuilds_ = 0;
    std::vector<Component*> creationBatch_;
    std::vector<Component*> treeComponents_;
    // The SceneChanges count treeComponents_ was collected at.
    std::optional<std::uint64_t> treeComponentsAt_;

    std::vector<std::shared_ptr<detail::TaskControl>> tasks_;

    std::shared_ptr<std::size_t> liveObjects_ = std::make_shared<std::size_t>(0);
    std::shared_ptr<std::size_t> liveComponents_ = std::make_shared<std::size_t>(0);
    std::shared_ptr<std::size_t> liveTasks_ = std::make_shared<std::size_t>(0);

    std::map<std::type_index, std::shared_ptr<void>> locals_;
};

}  // namespace platform
