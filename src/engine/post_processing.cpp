// The post-processing stack: profiles, volumes, effect registrations and the per-frame render.
#include "platform/post_processing.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/backend_slot.h"
#include "engine/headless/headless_post_processing.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/post_processing_backend.h"
#include "platform/shader.h"

namespace platform {

namespace {

// One registration. The settings type is the key by which Blend finds the effect's settings in a
// profile, and makeDefaults supplies the fresh object that the volumes are blended onto.
struct RegisteredEffect {
    std::type_index settingsType;
    PostProcessing::detail::SettingsFactory makeDefaults;
    std::unique_ptr<EffectRenderer> renderer;
    PostProcessEffectInfo info;
};

// Where the stack writes between two effects: two images taken in turn.
constexpr int kFirstIntermediate = 2;

// Everything the stack remembers for one engine. Volumes are held through Ref, so an entry can
// outlive its volume and has to be checked before use.
struct PostProcessingState {
    BackendSlot<PostProcessingBackend> backend{"PostProcessing",
                                               std::make_shared<HeadlessPostProcessing>()};
    // In running order.
    std::vector<RegisteredEffect> effects;
    // The active and enabled volumes, in the order they became so.
    std::vector<Ref<PostProcessVolume>> volumes;
    MaterialCache materials;
    // Whether RenderFrame is already hooked to this engine's afterFrame.
    bool listening = false;
};

PostProcessingState& State() {
    return Engine::Current().Local<PostProcessingState>();
}

// The volumes that reach the camera, in the order they apply.
std::vector<const PostProcessVolume*> VolumesFor(const PostProcessingState& state,
                                                 const Camera& camera) {
    std::vector<const PostProcessVolume*> reaching;
    for (const Ref<PostProcessVolume>& volume : state.volumes) {
        const PostProcessVolume* live = volume.Get();
        // Skips volumes that are gone or have no profile, so Blend can use the profile without a
        // check.
        if (!live || !live->profile) {
            continue;
        }
        const bool cameraOwn = &live->Object() == &camera.Object();
        // A volume on an object that has a camera reaches that camera alone; a volume on any other
        // object reaches every camera.
        if (cameraOwn || !live->Object().GetComponent<Camera>()) {
            reaching.push_back(live);
        }
    }
    // Lower priorities apply first and the camera's own volume last, whatever its priority: shared
    // volumes of priority 5 and 0 and an own one of -1 apply as 0, 5, own. The stable sort leaves
    // equal priorities in the order they were enabled.
    std::stable_sort(reaching.begin(), reaching.end(),
                     [&camera](const PostProcessVolume* a, const PostProcessVolume* b) {
                         const bool aOwn = &a->Object() == &camera.Object();
                         const bool bOwn = &b->Object() == &camera.Object();
                         return aOwn != bOwn ? bOwn : a->priority < b->priority;
                     });
    return reaching;
}

// Lays the settings of each volume over the effect's defaults, in the order given, so later
// volumes are blended onto the result of earlier ones. A profile without settings of this type
// changes nothing.
std::unique_ptr<PostProcessEffectSettings> Blend(
    const RegisteredEffect& effect, const std::vector<const PostProcessVolume*>& volumes) {
    std::unique_ptr<PostProcessEffectSettings> blended = effect.makeDefaults();
    const std::vector<ParameterOverride*> target = blended->Parameters();
    for (const PostProcessVolume* volume : volumes) {
        PostProcessEffectSettings* settings = volume->profile->Find(effect.settingsType);
        if (!settings) {
            continue;
        }
        const std::vector<ParameterOverride*> above = settings->Parameters();
        // Parameters are paired by position, so a settings type must list them in the same order
        // for each of its objects.
        for (std::size_t i = 0; i < target.size() && i < above.size(); ++i) {
            target[i]->BlendFrom(*above[i]);
        }
    }
    return blended;
}

// An effect that runs this frame, with its blended settings. The pointer leads into the state's
// effects vector, so that list must not change while a render is going on.
struct ActiveEffect {
    RegisteredEffect* effect;
    std::unique_ptr<PostProcessEffectSettings> settings;
};

// Records the passes of the enabled effects as a chain in which each reads what the one before it
// wrote. The enabled effects are collected first, because the last of them has to write to the
// screen and must be known as the last.
void Render(PostProcessingState& state, const Camera& camera, CommandList& commands) {
    const std::vector<const PostProcessVolume*> volumes = VolumesFor(state, camera);
    if (volumes.empty()) {
        return;
    }
    std::vector<ActiveEffect> active;
    for (RegisteredEffect& effect : state.effects) {
        auto settings = Blend(effect, volumes);
        if (settings->enabled.value) {
            active.push_back({&effect, std::move(settings)});
        }
    }
    for (std::size_t i = 0; i < active.size(); ++i) {
        // With three effects the targets run default to 2, 2 to 3, 3 to screen. A fourth would
        // read 2 again, so two images are enough and no effect reads the intermediate it writes.
        const RenderTarget source =
            i == 0 ? RenderTarget{} : RenderTarget{kFirstIntermediate + int((i - 1) % 2)};
        const RenderTarget destination = i + 1 == active.size()
                                             ? RenderTarget{RenderTarget::kScreen}
                                             : RenderTarget{kFirstIntermediate + int(i % 2)};
        PostProcessRenderContext context{commands, source, destination, state.materials, camera};
        // Marks where this effect's passes begin, both for undoing them and for checking what it
        // wrote.
        const std::size_t before = commands.Passes().size();
        try {
            active[i].effect->renderer->RenderWith(*active[i].settings, context);
        } catch (...) {
            // The exception is logged and goes no further, so one failing effect does not stop the
            // others.
            Engine::Current().LogException(
                "the post-processing effect \"" + active[i].effect->info.menuItem + "\"",
                std::current_exception());
            // Drops the half-finished passes of the failed effect. The check below then finds no
            // write and copies the picture onwards, which keeps the chain whole.
            commands.Truncate(before);
        }
        // An effect that wrote nothing leaves the picture as it was, not a blank image.
        const auto& passes = commands.Passes();
        // Only a pass into the destination counts; an effect that drew solely to other targets
        // still gets the copy.
        const bool wrote = std::any_of(
            passes.begin() + static_cast<std::ptrdiff_t>(before), passes.end(),
            [destination](const FullScreenPass& pass) { return pass.destination == destination; });
        if (!wrote) {
            commands.Copy(source, destination);
        }
    }
}

// Runs after each frame once hooked up. Only the main camera is rendered, and only while it is
// active and enabled.
void RenderFrame() {
    PostProcessingState& state = State();
    CommandList commands;
    if (!state.effects.empty() && !state.volumes.empty()) {
        if (const Camera* camera = Camera::Main(); camera && camera->IsActiveAndEnabled()) {
            Render(state, *camera, commands);
        }
    }
    // Submitted even when the list is empty, so the backend gets a list for each frame, with or
    // without effects.
    state.backend->Submit(commands);
}

// The state, with the frame hook in place. Enabling a volume or registering an effect comes
// through here; the flag keeps the hook from being added twice, which would render each frame
// twice.
PostProcessingState& ListeningState() {
    PostProcessingState& state = State();
    if (!state.listening) {
        Engine::Current().afterFrame.Add(RenderFrame);
        state.listening = true;
    }
    return state;
}

}  // namespace

// Returns null when the profile has no settings of the type. The profile keeps ownership of what
// is returned.
PostProcessEffectSettings* PostProcessProfile::Find(std::type_index type) const {
    for (const auto& [settingsType, settings] : settings_) {
        if (settingsType == type) {
            return settings.get();
        }
    }
    return nullptr;
}

void PostProcessVolume::OnEnable() {
    ListeningState().volumes.emplace_back(this);
}

void PostProcessVolume::OnDisable() {
    // Entries whose volume no longer exists are swept out along with this one.
    std::erase_if(State().volumes, [this](const Ref<PostProcessVolume>& volume) {
        return !volume || volume.Get() == this;
    });
}

// Records a draw through one pass of the material's shader. All checks come before the push, so a
// refused call leaves the list as it was. Passes count from 0: a shader with two accepts 0 and 1.
void CommandList::BlitFullscreen(RenderTarget source, RenderTarget destination,
                                 const std::shared_ptr<const Material>& material, int pass) {
    if (!material) {
        throw NullReferenceError("A full-screen pass needs a material");
    }
    const std::shared_ptr<const Shader>& shader = material->GetShader();
    if (!shader) {
        throw ArgumentError("The material \"" + material->Name() +
                            "\" has no shader to draw a full-screen pass through");
    }
    if (pass < 0 || pass >= shader->PassCount()) {
        throw ArgumentOutOfRangeError("The shader \"" + shader->Name() + "\" has no pass " +
                                      std::to_string(pass) + "; it has " +
                                      std::to_string(shader->PassCount()));
    }
    passes_.push_back(
        {source, destination, material, pass, material->Floats(), material->Vectors()});
}

// A null material marks a plain copy, which is why BlitFullscreen refuses one.
void CommandList::Copy(RenderTarget source, RenderTarget destination) {
    passes_.push_back({source, destination, nullptr, 0, {}, {}});
}

// Only ever shortens the list; a count at or beyond its length does nothing.
void CommandList::Truncate(std::size_t count) {
    if (count < passes_.size()) {
        passes_.resize(count);
    }
}

void CommandList::ChangesAt(double gameTime) {
    if (!nextChange_ || gameTime < *nextChange_) {
        nextChange_ = gameTime;
    }
}

// Makes one material per shader name at the first request and returns the same one afterwards, so
// property values set on it remain until they are overwritten.
const std::shared_ptr<Material>& MaterialCache::Get(std::string_view shaderName) {
    auto found = materials_.find(shaderName);
    if (found == materials_.end()) {
        std::shared_ptr<const Shader> shader = Shader::Find(shaderName);
        // Thrown before anything is stored, so a name that failed is looked up afresh next time.
        if (!shader) {
            throw NullReferenceError("There is no shader \"" + std::string(shaderName) + "\"");
        }
        found =
            materials_.emplace(std::string(shaderName), std::make_shared<Material>(shader)).first;
    }
    return found->second;
}

namespace PostProcessing {

namespace detail {

// Adds an effect at its place in the running order. A settings type can have one renderer only,
// since the type alone ties settings to an effect.
void RegisterEffect(std::type_index settingsType, SettingsFactory makeDefaults,
                    std::unique_ptr<EffectRenderer> renderer, PostProcessEffectInfo info) {
    if (info.menuItem.empty()) {
        throw ArgumentError("A post-processing effect needs a menu name");
    }
    PostProcessingState& state = ListeningState();
    for (const RegisteredEffect& effect : state.effects) {
        if (effect.settingsType == settingsType) {
            throw InvalidOperationError("The settings of \"" + info.menuItem +
                                        "\" have a renderer already: \"" + effect.info.menuItem +
                                        "\"");
        }
    }
    // After every effect of the same or an earlier point.
    const auto at = std::find_if(
        state.effects.begin(), state.effects.end(),
        [&info](const RegisteredEffect& effect) { return effect.info.event > info.event; });
    // Inserting before the first later event keeps the list sorted: with events 1, 2, 2, another 1
    // goes in second place and another 2 at the end.
    state.effects.insert(at, {settingsType, makeDefaults, std::move(renderer), std::move(info)});
}

}  // namespace detail

void SetBackend(std::shared_ptr<PostProcessingBackend> backend) {
    State().backend.Install(std::move(backend));
}

PostProcessingBackend& Backend() {
    return *State().backend;
}

}  // namespace PostProcessing

}  // namespace platform
