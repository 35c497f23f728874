/*
 * Runs an engine with a camera whose post-process volume carries the noise settings, and checks
 * the passes handed to a recording backend. SetUp installs the backend, registers the effect and
 * puts the profile on the camera before the first frame. The tests then step the engine and read
 * the recorder's last frame. The grain step follows accumulated game time, so the order and size
 * of the steps decide the expected values.
 */
#include "presentation/noise.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "animation_host.h"
#include "engine/headless/headless_post_processing.h"
#include "platform/post_processing_backend.h"
#include "platform/render2d.h"
#include "platform/shader.h"
#include "presentation/noise_post_process.h"

namespace noise_test {

using platform::FullScreenPass;
using platform::Rgba;

// A camera whose own volume switches the noise on, its passes recorded.
class NoiseEffect : public AnimationTest {
  protected:
    std::shared_ptr<platform::HeadlessPostProcessing> recorder =
        std::make_shared<platform::HeadlessPostProcessing>();
    std::shared_ptr<platform::PostProcessProfile> profile =
        std::make_shared<platform::PostProcessProfile>();
    // Refers to the settings stored inside the profile, so the profile must be declared first. The
    // camera's volume is given the same profile, so an Override here shows in the next frame.
    Noise& noise = profile->AddSettings<Noise>();

    void SetUp() override {
        engine.RegisterAsset(NoisePostProcess::kShader, [] {
            return std::make_shared<platform::Shader>(NoisePostProcess::kShader);
        });
        platform::PostProcessing::SetBackend(recorder);
        Noise::Register();
        platform::SceneObject& camera = engine.CreateObject("Main Camera");
        camera.AddComponent<platform::Camera>();
        camera.AddComponent<platform::PostProcessVolume>().profile = profile;
    }

    // The one pass of the last frame.
    const FullScreenPass& Pass() {
        const auto& passes = recorder->LastFrame().Passes();
        EXPECT_EQ(passes.size(), 1u);
        return passes.at(0);
    }
    float StepAfter(float delta) {
        engine.Step(delta);
        return Pass().floats.at("_Step");
    }
};

TEST_F(NoiseEffect, TheStepIsTheGameTimeModuloTenRoundedHalfToEven) {
    struct Case {
        float time;
        float step;
    };
    // Each time reached from the one before, in one frame.
    const Case cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.25f, 3}, {5.5f, 6}, {9.5f, 10}, {9.75f, 10}, {10.2f, 0},
    };
    float now = 0;
    for (const Case& c : cases) {
        // Step takes a delta, so the previous time is subtracted. Ties go to the even number: 1.5
        // and 2.5 both give 2. The modulo comes before the rounding, so 9.75 still gives 10, while
        // 10.2 becomes 0.2 and gives 0.
        EXPECT_EQ(StepAfter(c.time - now), c.step) << "at " << c.time << " s";
        now = c.time;
    }
}

// Each frame's passes say when the grain turns next: just past the next half second, or the
// wrap at ten seconds; the step there differs from the one just before.
TEST_F(NoiseEffect, ThePassesSayWhenTheGrainTurnsNext) {
    struct Case {
        float time;
        double next;
    };
    // Each time reached from the one before, in one frame.
    const Case cases[] = {{0.25f, 0.501}, {0.75f, 1.501},  {1.25f, 1.501},  {1.5f, 2.501},
                          {9.25f, 9.501}, {9.75f, 10.001}, {10.25f, 10.501}};
    float now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const float step = StepAfter(c.time - now);
        now = c.time;
        // At 0.75 s the step is 1 and holds until 1.5 s, hence 1.501. At 1.5 s it is already 2,
        // and 2.5 also rounds to 2, so the next turn is 2.501.
        const std::optional<double> next = recorder->LastFrame().NextChange();
        ASSERT_TRUE(next.has_value());
        EXPECT_NEAR(*next, c.next, 1e-5);
        EXPECT_NE(NoisePostProcess::StepAt(static_cast<float>(*next)), step);
        // Going back 0.002 lands just before the boundary: 1.501 becomes 1.499, which still rounds
        // to 1.
        EXPECT_EQ(NoisePostProcess::StepAt(static_cast<float>(*next - 0.002)), step);
    }
}

TEST_F(NoiseEffect, APausedGameKeepsItsStep) {
    EXPECT_EQ(StepAfter(1.5f), 2);
    engine.SetTimeScale(0);
    // These 90 frames add up to 1.5 s. If they counted, the clock would reach 3 s here and the
    // step would turn to 3.
    for (int i = 0; i < 90; ++i) {
        EXPECT_EQ(StepAfter(1.0f / 60), 2) << "frame " << i;
    }
    engine.SetTimeScale(1);
    EXPECT_EQ(StepAfter(1), 2) << "2.5 s";
    EXPECT_EQ(StepAfter(0.5f), 3);
}

TEST_F(NoiseEffect, OneFullScreenPassThroughPassZeroWithTheProfilesSize) {
    engine.Step(1.0f / 60);
    const FullScreenPass& pass = Pass();
    EXPECT_EQ(pass.source, platform::RenderTarget{platform::RenderTarget::kCameraPicture});
    EXPECT_EQ(pass.destination, platform::RenderTarget{platform::RenderTarget::kScreen});
    EXPECT_EQ(pass.pass, 0);
    EXPECT_EQ(pass.material->GetShader()->Name(), "Shader Graphs/NoiseShader");
    EXPECT_EQ(pass.vectors.at("_EffectSize"), (Rgba{0.5f, 0.5f, 0, 0})) << "the default";
    EXPECT_EQ(pass.floats.at("_Enabled"), 1);
    // Kept as a plain pointer before the next step, so the later comparison does not go through
    // the earlier frame's pass.
    const platform::Material* material = pass.material.get();

    noise.effectSize.Override(0.8f);
    engine.Step(1.0f / 60);
    EXPECT_EQ(Pass().vectors.at("_EffectSize"), (Rgba{0.8f, 0.8f, 0, 0}));
    EXPECT_EQ(Pass().material.get(), material) << "one material for every frame";
}

TEST_F(NoiseEffect, AProfileSettingSwitchesItOff) {
    noise.enabled.Override(false);
    engine.Step(1.0f / 60);
    // Switched off means no pass at all, not a pass with _Enabled at 0.
    EXPECT_TRUE(recorder->LastFrame().Empty());
}

TEST_F(NoiseEffect, WithoutItsShaderTheErrorIsLoggedAndThePictureCopied) {
    // This engine never gets the shader asset that SetUp registers on the fixture's engine, so the
    // effect cannot build its material. The pass that remains has none, which makes it a plain
    // copy.
    platform::Engine bare{{.seed = 3, .echoLog = false}};
    auto bareRecorder = std::make_shared<platform::HeadlessPostProcessing>();
    platform::PostProcessing::SetBackend(bareRecorder);
    Noise::Register();
    platform::SceneObject& camera = bare.CreateObject("Main Camera");
    camera.AddComponent<platform::Camera>();
    camera.AddComponent<platform::PostProcessVolume>().profile = profile;
    bare.Step(1.0f / 60);
    const auto& passes = bareRecorder->LastFrame().Passes();
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_FALSE(passes[0].material);
    const auto errors = bare.Log().Lines(platform::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Custom/Noise"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Shader Graphs/NoiseShader"), std::string::npos) << errors[0];
}

}  // namespace noise_test
