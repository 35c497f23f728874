/*
 * Keeps one engine current per thread and drives its frames. The constructor makes the new engine
 * current and remembers the one before it, so engines can nest, and code without a reference finds
 * the running one through a thread-local pointer. Step advances the clock, then runs hooks, tasks,
 * destruction, a requested scene load and the overlay in a fixed order. LoadScene and Quit only
 * leave a request for Step to pick up, while OpenScene loads at once.
 */
#include "platform/engine.h"

#include <algorithm>
#include <random>

#include "engine/overlay_pass.h"
#include "platform/errors.h"
#include "platform/type_name.h"

namespace platform {

namespace {
thread_local Engine* current = nullptr;

// A seed of 0 counts as given, because the test asks whether the option is set and not what it
// holds.
std::uint32_t SeedFrom(const EngineOptions& options) {
    return options.seed ? *options.seed : std::random_device{}();
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options),
      previous_(current),
      log_(options.echoLog),
      random_(SeedFrom(options)),
      activeScene_(std::make_unique<Scene>("")),
      keptScene_(std::make_unique<Scene>("KeptAcrossLoads")) {
    current = this;
}

Engine::~Engine() {
    // The game's statics reach this engine until it is gone, so tear down while it is current.
    Engine* outer = current;
    current = this;
    tearingDown_ = true;
    for (Scene* scene : {activeScene_.get(), keptScene_.get()}) {
        // The last root is looked up afresh on each pass because destroying one may change the
        // list; the loop counts on DestroyNow taking the root out.
        while (!scene->roots_.empty()) {
            DestroyNow(*scene->roots_.back());
        }
    }
    tasks_.clear();
    deadComponents_.clear();
    deadObjects_.clear();
    locals_.clear();
    // If another engine was current when this one went, that one stays current.
    current = outer == this ? previous_ : outer;
}

LiveCounts Engine::Live() const {
    return {*liveObjects_, *liveComponents_, *liveTasks_};
}

Engine& Engine::Current() {
    if (!current) {
        throw InvalidOperationError("No engine is running on this thread");
    }
    return *current;
}

Engine* Engine::CurrentOrNull() {
    return current;
}

void Engine::RegisterScene(std::string name, SceneBuilder build) {
    sceneBuilders_[std::move(name)] = std::move(build);
}

bool Engine::HasScene(std::string_view name) const {
    return sceneBuilders_.contains(name);
}

// Dropping the loaded copy makes the next load run the new loader; holders of the old asset keep
// it through their shared pointers.
void Engine::RegisterAsset(std::string name, AssetLoader load) {
    loadedAssets_.erase(name);
    assetLoaders_[std::move(name)] = std::move(load);
}

void Engine::RegisterTemplate(Template objectTemplate) {
    const std::string name = objectTemplate.Name();
    templates_[name] = std::move(objectTemplate);
}

// Runs a loader once and hands out the same asset afterwards. A null result is kept too, but an
// unregistered name is not, so registering it later still works.
std::shared_ptr<Asset> Engine::LoadAnyAsset(std::string_view name) {
    if (auto loaded = loadedAssets_.find(name); loaded != loadedAssets_.end()) {
        return loaded->second;
    }
    auto loader = assetLoaders_.find(name);
    if (loader == assetLoaders_.end()) {
        log_.Write(LogLevel::Warning, "There is no asset named '" + std::string(name) + "'");
        return nullptr;
    }
    auto asset = loader->second();
    loadedAssets_.emplace(std::string(name), asset);
    return asset;
}

void Engine::WarnAssetType(std::string_view name, const Asset& asset,
                           const std::type_info& wanted) {
    log_.Write(LogLevel::Warning, "The asset '" + std::string(name) + "' is a " +
                                      TypeName(typeid(asset)) + ", not a " + TypeName(wanted));
}

Template Engine::LoadTemplate(std::string_view name) {
    auto found = templates_.find(name);
    if (found == templates_.end()) {
        log_.Write(LogLevel::Warning, "There is no template named '" + std::string(name) + "'");
        return Template();
    }
    return found->second;
}

void Engine::Step(float deltaSeconds) {
    if (quitDone_) {
        return;
    }
    ++frame_;
    // With a time scale of 0.5, a step of 0.5 seconds moves the game clock by 0.25.
    delta_ = static_cast<double>(deltaSeconds) * timeScale_;
    time_ += delta_;

    beforeFrame.RaiseIsolated(
        [this](std::exception_ptr error) { LogException("the input phase", error); });
    RunFirstFrameHooks();
    RunEachFrameHooks(&Component::OnUpdate, "OnUpdate");
    RunTasks();
    FlushDestruction();
    if (pendingLoad_) {
        // The request is cleared before the load runs, so a LoadScene call made during it survives
        // as a request for the next Step.
        const std::string name = *std::exchange(pendingLoad_, std::nullopt);
        PerformSceneLoad(name);
        FlushDestruction();
    }
    {
        const detail::OverlayPass pass(*this);
        RunEachFrameHooks(&Component::OnOverlay, "OnOverlay");
    }
    afterFrame.RaiseIsolated(
        [this](std::exception_ptr error) { LogException("the render phase", error); });
    deadComponents_.clear();
    deadObjects_.clear();

    if (quitRequested_) {
        // The list is taken before the first OnQuit runs, so components added by a hook are not
        // called, and those destroyed by an earlier hook are skipped.
        std::vector<Component*> all;
        CollectComponents(all);
        for (Component* component : all) {
            if (!component->IsDestroyed() && component->created_) {
                CallHook(*component, &Component::OnQuit, "OnQuit");
            }
        }
        quitDone_ = true;
    }
}

void Engine::Quit() {
    quitRequested_ = true;
}

// Looks only at requests, waiting starts and tasks that can go on at once. A running task with
// another kind of wait does not count, nor do OnUpdate hooks.
bool Engine::HasWorkForNextFrame() const {
    if (quitDone_) {
        return false;
    }
    if (quitRequested_ || pendingLoad_ || !pendingObjectDestroys_.empty() ||
        !pendingComponentDestroys_.empty()) {
        return true;
    }
    const bool startsWaiting =
        std::any_of(pendingStarts_.begin(), pendingStarts_.end(), [](const Ref<Component>& ref) {
            const Component* component = ref.Get();
            return component && !component->started_ && component->IsActiveAndEnabled();
        });
    return startsWaiting || std::any_of(tasks_.begin(), tasks_.end(), [](const auto& task) {
               return !task->ended &&
                      (task->wait == detail::TaskWait::NextFrame ||
                       (task->wait == detail::TaskWait::Task && task->awaited->ended));
           });
}

void Engine::OpenScene(std::string_view name) {
    PerformSceneLoad(std::string(name));
}

// A second call before the load happens replaces the first, so only the last name is loaded.
void Engine::LoadScene(std::string_view name) {
    pendingLoad_ = std::string(name);
}

const std::string& Engine::ActiveSceneName() const {
    return activeScene_->Name();
}

Scene& Engine::ActiveScene() {
    return *activeScene_;
}

std::vector<const Scene*> Engine::LoadedScenes() const {
    return {activeScene_.get(), keptScene_.get()};
}

// Searches depth first, the active scene before the kept one. Pushing in reverse keeps the listed
// order: for roots A (children B, C) and D, the visits go A, B, C, D. An inactive or destroyed
// object hides its whole subtree, since its children are never pushed.
SceneObject* Engine::FindObject(std::string_view name) const {
    std::vector<const SceneObject*> stack;
    for (const Scene* scene : LoadedScenes()) {
        for (auto root = scene->roots_.rbegin(); root != scene->roots_.rend(); ++root) {
            stack.push_back(root->get());
        }
        while (!stack.empty()) {
            const SceneObject* object = stack.back();
            stack.pop_back();
            if (!object->ActiveInHierarchy() || object->IsDestroyed()) {
                continue;
            }
            if (object->Name() == name) {
                return const_cast<SceneObject*>(object);
            }
            for (auto child = object->children_.rbegin(); child != object->children_.rend();
                 ++child) {
                stack.push_back(child->get());
            }
        }
    }
    return nullptr;
}

// Returns false when this thread has no engine, which tells the caller that the error was not
// logged.
bool detail::LogActionError(std::exception_ptr error) {
    Engine* engine = Engine::CurrentOrNull();
    if (engine) {
        engine->LogException("an action list", error);
    }
    return engine != nullptr;
}

void Engine::LogException(std::string_view where, std::exception_ptr error) {
    std::string text = "Exception in " + std::string(where) + ": ";
    try {
        // Rethrowing is the way to get at the exception's type and message; the catch by reference
        // lets typeid name the derived type.
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        text += TypeName(typeid(exception)) + ": " + exception.what();
    } catch (...) {
        text += "unknown exception";
    }
    log_.Write(LogLevel::Error, text);
}

}  // namespace platform
