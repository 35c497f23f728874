#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/assets.h"
#include "platform/color.h"
#include "platform/errors.h"
#include "platform/render2d.h"
#include "platform/scene.h"

// Post-processing: full-screen effects laid over the main camera's picture before the UI is
// drawn on top of it.
//
// Profiles hold effect settings records and reach a scene through volumes. Once per frame, after
// the frame's hooks and tasks, the stack blends the main camera's settings: for each registered
// effect it starts from a record of the effect's defaults and applies the overridden parameters
// of every volume that reaches the camera, the scene-wide ones by priority and then the camera's
// own. Each effect whose blended record is switched on renders, ordered by injection point and
// then by registration; each reads the previous one's result and the last one writes the screen.
// The backend draws the passes, or, headless, keeps them for tests. With no effect switched on
// the command list is empty and the camera draws straight to the screen.
namespace platform {

// One setting of an effect record. A profile overrides it or leaves it to the volumes below it,
// and, at the bottom, to the effect's default.
class ParameterOverride {
  public:
    virtual ~ParameterOverride() = default;

    // Takes the value of `above`, a parameter of the same type, when that one is overridden.
    virtual void BlendFrom(const ParameterOverride& above) = 0;

    bool overrideState = false;
};

template <class T>
class Parameter final : public ParameterOverride {
  public:
    explicit Parameter(T defaultValue) : value(defaultValue) {}

    void Override(T newValue) {
        value = newValue;
        overrideState = true;
    }
    void BlendFrom(const ParameterOverride& above) override {
        const auto& same = dynamic_cast<const Parameter&>(above);
        if (same.overrideState) {
            value = same.value;
        }
    }

    T value;
};

using BoolParameter = Parameter<bool>;
using FloatParameter = Parameter<float>;

// The settings of one effect. An effect's type derives from it, adds its parameters and lists
// them all in Parameters.
class PostProcessEffectSettings {
  public:
    virtual ~PostProcessEffectSettings() = default;

    // Every parameter, `enabled` first, in the same order in every record of the type.
    virtual std::vector<ParameterOverride*> Parameters() = 0;

    // The effect runs only where the blended record has it on. Off by default; a profile that
    // adds the record switches it on there.
    BoolParameter enabled{false};

  protected:
    PostProcessEffectSettings() = default;
    PostProcessEffectSettings(const PostProcessEffectSettings&) = default;
    PostProcessEffectSettings& operator=(const PostProcessEffectSettings&) = default;
};

// Effect records, at most one of each type.
class PostProcessProfile : public Asset {
  public:
    // Adds a record of the type, switched on, or returns the one the profile has.
    template <class T>
    T& AddSettings() {
        if (T* existing = GetSettings<T>()) {
            return *existing;
        }
        auto added = std::make_shared<T>();
        added->enabled.Override(true);
        settings_.emplace_back(std::type_index(typeid(T)), added);
        return *added;
    }
    template <class T>
    T* GetSettings() const {
        return static_cast<T*>(Find(std::type_index(typeid(T))));
    }
    // The record of the type, or null.
    PostProcessEffectSettings* Find(std::type_index type) const;

  private:
    std::vector<std::pair<std::type_index, std::shared_ptr<PostProcessEffectSettings>>> settings_;
};

// Puts a profile in the scene: on a camera's object for that camera only, on any other object
// for every camera. Higher priorities apply later and win; a camera's own volumes win over the
// scene-wide ones. Applies nothing while it is not active and enabled or has no profile.
class PostProcessVolume : public Component {
  public:
    std::shared_ptr<PostProcessProfile> profile;
    float priority = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// An image that a pass reads or writes, named for one frame: the camera's picture, the screen,
// or one of the stack's intermediate images between two effects.
struct RenderTarget {
    static constexpr int kCameraPicture = 0;
    static constexpr int kScreen = 1;

    int id = kCameraPicture;

    friend bool operator==(RenderTarget, RenderTarget) = default;
};

// One full-screen pass: `source` drawn into `destination` through pass `pass` of the
// material's shader, with the material's properties as they stood when the pass was added.
// Without a material, a plain copy.
struct FullScreenPass {
    RenderTarget source;
    RenderTarget destination;
    std::shared_ptr<const Material> material;
    int pass = 0;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Rgba, std::less<>> vectors;

    friend bool operator==(const FullScreenPass&, const FullScreenPass&) = default;
};

// The passes of one frame, in drawing order.
class CommandList {
  public:
    // Throws NullReferenceError without a material, ArgumentError for a material made without a
    // shader, ArgumentOutOfRangeError for a pass its shader does not have.
    void BlitFullscreen(RenderTarget source, RenderTarget destination,
                        const std::shared_ptr<const Material>& material, int pass);
    void Copy(RenderTarget source, RenderTarget destination);

    const std::vector<FullScreenPass>& Passes() const { return passes_; }
    bool Empty() const { return passes_.empty(); }
    // Drops the passes added after the first `count`.
    void Truncate(std::size_t count);

    // Says that the passes will differ from game time `gameTime` on, though nothing else moves
    // (grain that steps with the clock); the earliest such time of the frame is kept, for a host
    // that sleeps while nothing moves.
    void ChangesAt(double gameTime);
    std::optional<double> NextChange() const { return nextChange_; }

    // The same passes: what they draw, not when they say they change.
    friend bool operator==(const CommandList& a, const CommandList& b) {
        return a.passes_ == b.passes_;
    }

  private:
    std::vector<FullScreenPass> passes_;
    std::optional<double> nextChange_;
};

// Materials made from shaders found by name, one per shader, kept from frame to frame.
class MaterialCache {
  public:
    // Throws NullReferenceError naming the shader when there is none of the name.
    const std::shared_ptr<Material>& Get(std::string_view shaderName);

  private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

// What an effect renders with, for one camera and frame.
struct PostProcessRenderContext {
    CommandList& command;
    RenderTarget source;
    RenderTarget destination;
    MaterialCache& materials;
    const Camera& camera;
};

// Type-erased base of the effect renderers; effects derive from PostProcessEffectRenderer.
class EffectRenderer {
  public:
    virtual ~EffectRenderer() = default;

    // Renders with this frame's blended record, of the settings type the renderer was
    // registered for.
    virtual void RenderWith(const PostProcessEffectSettings& settings,
                            PostProcessRenderContext& context) = 0;

  protected:
    EffectRenderer() = default;
    EffectRenderer(const EffectRenderer&) = default;
    EffectRenderer& operator=(const EffectRenderer&) = default;
};

// Renders the effect of the settings type T: adds the passes that draw the context's source
// into its destination.
template <class T>
class PostProcessEffectRenderer : public EffectRenderer {
  public:
    virtual void Render(PostProcessRenderContext& context) = 0;

  protected:
    // This frame's blended record; only while Render runs.
    const T& Settings() const { return *settings_; }

  private:
    void RenderWith(const PostProcessEffectSettings& settings,
                    PostProcessRenderContext& context) final {
        settings_ = &dynamic_cast<const T&>(settings);
        Render(context);
        settings_ = nullptr;
    }

    const T* settings_ = nullptr;
};

// Where an effect runs among the others. The stack has no effects of its own, so for now the
// points only order the registered ones: every BeforeStack effect before every AfterStack one.
enum class PostProcessEvent {
    BeforeStack,
    AfterStack,
};

struct PostProcessEffectInfo {
    PostProcessEvent event = PostProcessEvent::AfterStack;
    // The effect's name in menus and messages, such as "Custom/Noise".
    std::string menuItem;
};

namespace PostProcessing {

namespace detail {
using SettingsFactory = std::unique_ptr<PostProcessEffectSettings> (*)();
void RegisterEffect(std::type_index settingsType, SettingsFactory makeDefaults,
                    std::unique_ptr<EffectRenderer> renderer, PostProcessEffectInfo info);
}  // namespace detail

// Registers TRenderer as the renderer of the settings type TSettings in the current engine.
// Throws ArgumentError for an empty menu name and InvalidOperationError when the settings type
// has a renderer already.
template <class TSettings, class TRenderer>
void RegisterEffect(PostProcessEffectInfo info) {
    static_assert(std::is_base_of_v<PostProcessEffectSettings, TSettings>);
    static_assert(std::is_base_of_v<PostProcessEffectRenderer<TSettings>, TRenderer>);
    detail::RegisterEffect(
        std::type_index(typeid(TSettings)),
        []() -> std::unique_ptr<PostProcessEffectSettings> {
            return std::make_unique<TSettings>();
        },
        std::make_unique<TRenderer>(), std::move(info));
}

}  // namespace PostProcessing

}  // namespace platform
