/*
 * Checks the post-processing stack from volumes to recorded full-screen passes. In each frame the
 * settings of the volumes that reach the main camera are blended, and the renderer of each effect
 * left switched on adds passes to a command list, which the recording backend keeps. The fixture
 * registers the shader, the backend and one effect, and a test then adds volumes, calls Frame and
 * inspects the passes. Backend and effects belong to the engine that is current when they are set,
 * so a test that makes another engine must register them again.
 */
#include "platform/post_processing.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/headless/headless_post_processing.h"
#include "platform/engine.h"
#include "platform/post_processing_backend.h"
#include "platform/render2d.h"
#include "platform/shader.h"

namespace post_processing_test {

using platform::FullScreenPass;
using platform::PostProcessProfile;
using platform::PostProcessVolume;
using platform::RenderTarget;

// These are the two ends of the chain. When several effects run, the targets between them equal
// neither.
constexpr RenderTarget kCamera{RenderTarget::kCameraPicture};
constexpr RenderTarget kScreen{RenderTarget::kScreen};
// Serves both as the asset key and as the shader's own name, so a test can tell from a recorded
// material which shader was loaded.
constexpr const char* kTintShader = "Test/Tint";

// An effect with one parameter, drawn through the second pass of its shader.
class Tint : public platform::PostProcessEffectSettings {
  public:
    // The pointers lead to members of this very object, so they hold only as long as it lives. The
    // inherited enabled is listed with the effect's own parameter because volumes override it in
    // the same way.
    std::vector<platform::ParameterOverride*> Parameters() override { return {&enabled, &amount}; }
    // The default shows through when a profile adds the effect without overriding the amount, so
    // 0.25 in a pass means that no volume set it.
    platform::FloatParameter amount{0.25f};
};

class TintRenderer : public platform::PostProcessEffectRenderer<Tint> {
  public:
    void Render(platform::PostProcessRenderContext& context) override {
        // The cache returns the same material in each frame, still holding the −1 written at the
        // end of the last render, so the amount has to be set again before the blit.
        const auto& material = context.materials.Get(kTintShader);
        material->SetFloat("_Amount", Settings().amount.value);
        context.command.BlitFullscreen(context.source, context.destination, material, 1);
        // What a pass was given stays as it was when the pass was added.
        material->SetFloat("_Amount", -1);
    }
};

// An effect registered to run before the others.
class Early : public platform::PostProcessEffectSettings {
  public:
    std::vector<platform::ParameterOverride*> Parameters() override { return {&enabled}; }
};

class EarlyRenderer : public platform::PostProcessEffectRenderer<Early> {
  public:
    void Render(platform::PostProcessRenderContext& context) override {
        // Uses pass 0 where Tint uses pass 1, so the pass index alone tells the two effects apart
        // in a recorded frame.
        context.command.BlitFullscreen(context.source, context.destination,
                                       context.materials.Get(kTintShader), 0);
    }
};

// An effect whose renderer fails after adding a pass.
class Broken : public platform::PostProcessEffectSettings {
  public:
    std::vector<platform::ParameterOverride*> Parameters() override { return {&enabled}; }
};

class BrokenRenderer : public platform::PostProcessEffectRenderer<Broken> {
  public:
    void Render(platform::PostProcessRenderContext& context) override {
        // This pass is added before the throw so that the test can see it dropped together with
        // the failed effect.
        context.command.BlitFullscreen(context.source, context.destination,
                                       context.materials.Get(kTintShader), 0);
        throw std::runtime_error("shader compile failed");
    }
};

class PostProcessing : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    std::shared_ptr<platform::HeadlessPostProcessing> recorder =
        std::make_shared<platform::HeadlessPostProcessing>();
    // Built by a member initialiser that already uses the engine, so it must stay declared after
    // it. Being the first camera, it remains the main one when a test adds another.
    platform::Camera& camera = AddCamera("Main Camera");

    void SetUp() override {
        // The shader has two passes, so 0 and 1 are the valid pass indices in these tests.
        engine.RegisterAsset(kTintShader,
                             [] { return std::make_shared<platform::Shader>(kTintShader, 2); });
        platform::PostProcessing::SetBackend(recorder);
        platform::PostProcessing::RegisterEffect<Tint, TintRenderer>({.menuItem = "Test/Tint"});
    }

    platform::Camera& AddCamera(const char* name) {
        return engine.CreateObject(name).AddComponent<platform::Camera>();
    }

    // A volume on its own object, or on the given one.
    PostProcessVolume& AddVolume(std::shared_ptr<PostProcessProfile> profile, float priority = 0,
                                 platform::SceneObject* on = nullptr) {
        // The object matters to the result: a volume on the main camera beats the others whatever
        // their priority, and one on another camera does not apply at all.
        platform::SceneObject& object = on ? *on : engine.CreateObject("Volume");
        auto& volume = object.AddComponent<PostProcessVolume>();
        volume.profile = std::move(profile);
        volume.priority = priority;
        return volume;
    }

    // An empty argument leaves that parameter without an override, so the value from the volumes
    // below, or else the default, shows through. Adding the settings is enough to switch the
    // effect on: TintProfile({}) gives one pass, and only an override of false turns it off.
    static std::shared_ptr<PostProcessProfile> TintProfile(std::optional<float> amount,
                                                           std::optional<bool> on = {}) {
        auto profile = std::make_shared<PostProcessProfile>();
        Tint& tint = profile->AddSettings<Tint>();
        if (amount) {
            tint.amount.Override(*amount);
        }
        if (on) {
            tint.enabled.Override(*on);
        }
        return profile;
    }

    // Steps one frame, then hands out the passes of the recorder's last frame. Read them before
    // the next call, which replaces that frame.
    const std::vector<FullScreenPass>& Frame() {
        engine.Step(1.0f / 60);
        return recorder->LastFrame().Passes();
    }

    bool LoggedError() { return !engine.Log().Lines(platform::LogLevel::Error).empty(); }
};

TEST_F(PostProcessing, WithNoEffectSwitchedOnTheFrameHasNoPasses) {
    EXPECT_TRUE(Frame().empty()) << "no volume";
    // The volumes add up over the three checks. The last frame has both the empty profile and the
    // one that switches the effect off.
    AddVolume(std::make_shared<PostProcessProfile>());
    EXPECT_TRUE(Frame().empty()) << "a profile without the effect";
    AddVolume(TintProfile({}, false));
    EXPECT_TRUE(Frame().empty()) << "a profile that switches it off";
    EXPECT_EQ(recorder->Submitted(), 3u) << "the stack still ran once a frame";
}

TEST_F(PostProcessing, AProfileThatAddsTheEffectRunsOnePassFromTheCameraToTheScreen) {
    AddVolume(TintProfile({}));
    const std::vector<FullScreenPass>& passes = Frame();
    ASSERT_EQ(passes.size(), 1u);
    const FullScreenPass& pass = passes[0];
    EXPECT_EQ(pass.source, kCamera);
    EXPECT_EQ(pass.destination, kScreen);
    EXPECT_EQ(pass.pass, 1);
    ASSERT_TRUE(pass.material);
    EXPECT_EQ(pass.material->GetShader()->Name(), kTintShader);
    EXPECT_EQ(pass.floats.at("_Amount"), 0.25f) << "the default, as it stood at the pass";
    // The material itself shows the −1 that the renderer wrote after its blit, so the 0.25 in the
    // pass must be a copy of the values and not a view of the material.
    EXPECT_EQ(pass.material->GetFloat("_Amount"), -1.0f);

    const platform::Material* first = pass.material.get();
    EXPECT_EQ(Frame().at(0).material.get(), first) << "one material kept across frames";
}

TEST_F(PostProcessing, VolumesBlendByPriorityAndTheCamerasOwnWins) {
    // One volume to create: an empty amount or switch means no override, and onCamera puts it on
    // the main camera's object.
    struct Volume {
        float priority;
        std::optional<float> amount;
        std::optional<bool> on;
        bool onCamera;
    };
    struct Case {
        const char* what;
        std::vector<Volume> volumes;
        std::optional<float> amount;  // none: no pass
    };
    // The first case adds the higher priority first, so the order of adding cannot explain the
    // 0.9. In the third the camera's volume has priority 0 against 9 and still wins. In the last
    // the camera's volume switches the effect on without an amount, and since no volume gives one,
    // the default 0.25 appears.
    const Case cases[] = {
        {"the higher priority wins", {{2, 0.9f, {}, false}, {1, 0.5f, {}, false}}, 0.9f},
        {"a volume that leaves it keeps the one below",
         {{1, 0.5f, {}, false}, {2, {}, {}, false}},
         0.5f},
        {"the camera's own wins over any priority",
         {{0, 0.7f, {}, true}, {9, 0.3f, {}, false}},
         0.7f},
        {"switched off above", {{1, 0.5f, {}, false}, {2, {}, false, false}}, std::nullopt},
        {"switched on again by the camera", {{1, {}, false, false}, {0, {}, true, true}}, 0.25f},
    };
    for (const Case& c : cases) {
        // Each case gets its own engine so that no volumes carry over. It is the newest and
        // therefore current, which makes the backend and the effect below register with it. The
        // fixture has already registered Tint, but with another engine, so this is no duplicate.
        platform::Engine local{{.seed = 1, .echoLog = false}};
        auto localRecorder = std::make_shared<platform::HeadlessPostProcessing>();
        local.RegisterAsset(kTintShader,
                            [] { return std::make_shared<platform::Shader>(kTintShader, 2); });
        platform::PostProcessing::SetBackend(localRecorder);
        platform::PostProcessing::RegisterEffect<Tint, TintRenderer>({.menuItem = "Test/Tint"});
        platform::SceneObject& lens = local.CreateObject("Main Camera");
        lens.AddComponent<platform::Camera>();
        for (const Volume& v : c.volumes) {
            platform::SceneObject& object = v.onCamera ? lens : local.CreateObject("Volume");
            auto& volume = object.AddComponent<PostProcessVolume>();
            volume.profile = TintProfile(v.amount, v.on);
            volume.priority = v.priority;
        }
        local.Step(1.0f / 60);
        const auto& passes = localRecorder->LastFrame().Passes();
        if (c.amount) {
            // An assertion that ends the test, because the next line reads the first pass.
            ASSERT_EQ(passes.size(), 1u) << c.what;
            EXPECT_EQ(passes[0].floats.at("_Amount"), *c.amount) << c.what;
        } else {
            EXPECT_TRUE(passes.empty()) << c.what;
        }
    }
}

TEST_F(PostProcessing, VolumesThatDoNotReachTheMainCameraApplyNothing) {
    // Four volumes are left out for four reasons: the component is disabled, its object is
    // inactive, it sits on a camera other than the main one, or it has no profile.
    PostProcessVolume& off = AddVolume(TintProfile({}));
    off.SetEnabled(false);
    AddVolume(TintProfile({}), 0, &engine.CreateObject("Hidden")).Object().SetActive(false);
    platform::Camera& other = AddCamera("Other Camera");
    AddVolume(TintProfile({}), 0, &other.Object());
    AddVolume(nullptr);
    EXPECT_TRUE(Frame().empty());

    // Switching one of them on brings a pass, which shows that the empty frame came from the
    // exclusions and not from a setup that never draws.
    off.SetEnabled(true);
    EXPECT_EQ(Frame().size(), 1u);
}

TEST_F(PostProcessing, EffectsRunInInjectionOrderEachReadingThePreviousResult) {
    // Early is registered after Tint and also added to the profile after it, so only its event can
    // put it first.
    platform::PostProcessing::RegisterEffect<Early, EarlyRenderer>(
        {.event = platform::PostProcessEvent::BeforeStack, .menuItem = "Test/Early"});
    auto profile = TintProfile({});
    profile->AddSettings<Early>();
    AddVolume(profile);
    const std::vector<FullScreenPass>& passes = Frame();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].pass, 0) << "the early effect first";
    EXPECT_EQ(passes[0].source, kCamera);
    EXPECT_EQ(passes[1].pass, 1);
    // The chain runs from the camera to a target in between and from there to the screen. The
    // checks below make sure that the middle one is neither end, so no effect reads the picture it
    // is writing.
    EXPECT_EQ(passes[1].source, passes[0].destination);
    EXPECT_NE(passes[0].destination, kCamera);
    EXPECT_NE(passes[0].destination, kScreen);
    EXPECT_EQ(passes[1].destination, kScreen);
}

TEST_F(PostProcessing, AFailingEffectIsLoggedByNameAndLeavesThePictureAsItWas) {
    // The earlier event makes the failing effect come first, so there is a following effect whose
    // input depends on it.
    platform::PostProcessing::RegisterEffect<Broken, BrokenRenderer>(
        {.event = platform::PostProcessEvent::BeforeStack, .menuItem = "Test/Broken"});
    auto profile = TintProfile({});
    profile->AddSettings<Broken>();
    AddVolume(profile);
    const std::vector<FullScreenPass>& passes = Frame();
    ASSERT_EQ(passes.size(), 2u);
    // The pass that the renderer added had a material, so an empty one shows that it was replaced.
    // The copy is needed because Tint reads from the target between them, which would otherwise
    // have received nothing in this frame.
    EXPECT_FALSE(passes[0].material) << "a plain copy instead of the failed effect's passes";
    EXPECT_EQ(passes[0].source, kCamera);
    EXPECT_EQ(passes[1].source, passes[0].destination) << "the next effect still runs";
    EXPECT_EQ(passes[1].destination, kScreen);
    const auto errors = engine.Log().Lines(platform::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The log names the effect by the menu item it was registered with, not by its C++ type.
    EXPECT_NE(errors[0].find("Test/Broken"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("shader compile failed"), std::string::npos) << errors[0];
}

TEST_F(PostProcessing, RefusesBadRegistrationsPassesAndBackends) {
    // SetUp has registered Tint already, and a different menu item does not make it a new effect:
    // the settings type may be registered once per engine.
    EXPECT_THROW((platform::PostProcessing::RegisterEffect<Tint, TintRenderer>({.menuItem = "X"})),
                 platform::InvalidOperationError);
    // Early is not registered in this test, so the refusal is about the empty menu item.
    EXPECT_THROW((platform::PostProcessing::RegisterEffect<Early, EarlyRenderer>({})),
                 platform::ArgumentError);
    EXPECT_THROW(platform::PostProcessing::SetBackend(nullptr), platform::ArgumentError);

    platform::CommandList commands;
    EXPECT_THROW(commands.BlitFullscreen(kCamera, kScreen, nullptr, 0),
                 platform::NullReferenceError);
    // A material made from a name alone has no shader, and so no pass to draw.
    EXPECT_THROW(
        commands.BlitFullscreen(kCamera, kScreen, std::make_shared<platform::Material>("Plain"), 0),
        platform::ArgumentError);
    platform::MaterialCache materials;
    const auto tint = materials.Get(kTintShader);
    EXPECT_EQ(materials.Get(kTintShader), tint);
    // The shader has two passes, so 2 is the first index past the end, and −1 lies below the
    // start.
    EXPECT_THROW(commands.BlitFullscreen(kCamera, kScreen, tint, 2),
                 platform::ArgumentOutOfRangeError);
    EXPECT_THROW(commands.BlitFullscreen(kCamera, kScreen, tint, -1),
                 platform::ArgumentOutOfRangeError);
    // None of the four refused blits left anything behind: the arguments are checked before a pass
    // is added.
    EXPECT_TRUE(commands.Empty());
    // Caught by hand because the message must name the missing shader. If nothing is thrown, the
    // failure line after the call reports it.
    try {
        materials.Get("Test/Missing");
        ADD_FAILURE() << "an unknown shader";
    } catch (const platform::NullReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("Test/Missing"), std::string::npos);
    }
    EXPECT_THROW(platform::Shader("", 1), platform::ArgumentError);
    EXPECT_THROW(platform::Shader("Test/None", 0), platform::ArgumentError);
}

}  // namespace post_processing_test
