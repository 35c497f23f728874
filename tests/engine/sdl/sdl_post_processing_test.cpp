// The screen effects in the window: the noise shader's grain over the scene, never over the UI.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <tuple>

#include "picture.h"
#include "platform/post_processing.h"
#include "platform/render2d.h"
#include "platform/shader.h"
#include "platform/ui.h"
#include "presentation/noise.h"
#include "presentation/noise_post_process.h"
#include "sdl_test_host.h"

namespace {

using platform::Rgba;

constexpr Rgba kBackground{0.1f, 0.15f, 0.3f, 1};
constexpr Rgba kPanel{0.2f, 0.9f, 0.3f, 1};

// A camera whose own volume switches the noise on, with a UI panel of 200 × 100 output pixels
// about the middle of the window, (270, 480).
class SdlNoise : public SdlHostTest {
  protected:
    std::shared_ptr<platform::PostProcessProfile> profile =
        std::make_shared<platform::PostProcessProfile>();
    Noise& noise = profile->AddSettings<Noise>();

    void SetUp() override {
        Start();
        engine.RegisterAsset(NoisePostProcess::SHADER, [] {
            return std::make_shared<platform::Shader>(NoisePostProcess::SHADER);
        });
        Noise::Register();
        platform::SceneObject& camera = engine.CreateObject("Main Camera");
        camera.AddComponent<platform::Camera>().backgroundColor = kBackground;
        camera.AddComponent<platform::PostProcessVolume>().profile = profile;
        platform::SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        platform::SceneObject& panel = engine.CreateObject("Panel", &canvas);
        panel.AddComponent<platform::UiRect>().size = {400, 200};
        panel.AddComponent<platform::Image>().color = kPanel;
    }

    std::filesystem::path Shoot(const char* name) {
        host.Frame();
        std::filesystem::create_directories(dataDirectory);
        const std::filesystem::path file = dataDirectory / name;
        host.Screenshot(file);
        return file;
    }

    // The distinct colours of a block of the scene away from the panel.
    static std::set<std::tuple<int, int, int>> SceneColours(const Picture& picture) {
        std::set<std::tuple<int, int, int>> colours;
        for (int y = 700; y < 760; ++y) {
            for (int x = 100; x < 160; ++x) {
                const Pixel p = picture.At(x, y);
                colours.emplace(p.r, p.g, p.b);
            }
        }
        return colours;
    }
};

TEST_F(SdlNoise, GrainCoversTheSceneButNotTheUi) {
    const Picture picture(Shoot("noise.png"));
    EXPECT_GT(SceneColours(picture).size(), 50u) << "grain over the background";
    EXPECT_TRUE(Near(picture.At(270, 480), Bytes(kPanel), 1)) << "the UI is drawn after it";
    EXPECT_TRUE(Near(picture.At(200, 450), Bytes(kPanel), 1));
}

TEST_F(SdlNoise, SwitchedOffTheSceneIsDrawnAsItIs) {
    noise.enabled.Override(false);
    const Picture picture(Shoot("plain.png"));
    const auto colours = SceneColours(picture);
    ASSERT_EQ(colours.size(), 1u);
    const Pixel background = Bytes(kBackground);
    EXPECT_TRUE(Near(picture.At(120, 720), background, 1));
}

TEST_F(SdlNoise, TheGrainStandsForAStepAndChangesWithIt) {
    const Picture first(Shoot("first.png"));
    const Picture again(Shoot("again.png"));
    for (int i = 0; i < 60; ++i) {
        host.Frame();
    }
    const Picture later(Shoot("later.png"));
    int same = 0;
    int changed = 0;
    for (int y = 700; y < 760; ++y) {
        for (int x = 100; x < 160; ++x) {
            same += Near(first.At(x, y), again.At(x, y), 0) ? 1 : 0;
            changed += Near(first.At(x, y), later.At(x, y), 0) ? 0 : 1;
        }
    }
    EXPECT_EQ(same, 3600) << "the same step, the same grain";
    // A quarter of the pixels are specks in either grain, so about 40 % differ.
    EXPECT_GT(changed, 900) << "a second later, another grain";
}

TEST_F(SdlNoise, TheWindowShowsAFrameWhenOnlyTheGrainChanges) {
    host.Frame();
    const std::uint64_t shown = host.PresentedFrames();
    for (int i = 0; i < 20; ++i) {
        host.Frame();
    }
    EXPECT_EQ(host.PresentedFrames(), shown) << "the same scene and the same step";
    for (int i = 0; i < 40; ++i) {
        host.Frame();
    }
    EXPECT_EQ(host.PresentedFrames(), shown + 1) << "past 0.5 s the step, and so the grain, moves";
}

}  // namespace
