// The screen effects in the window: the noise shader's grain over the scene, never over the UI.
#include "engine/sdl/sdl_post_processing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "engine/sdl/grain_tile.h"
#include "picture.h"
#include "platform/post_processing.h"
#include "platform/post_processing_backend.h"
#include "platform/render2d.h"
#include "platform/shader.h"
#include "platform/ui.h"
#include "presentation/noise.h"
#include "presentation/noise_post_process.h"
#include "sdl_test_host.h"

namespace {

using platform::Rgba;
using platform::sdl::GrainTile::kSize;

constexpr Rgba kBackground{0.1f, 0.15f, 0.3f, 1};
constexpr Rgba kPanel{0.2f, 0.9f, 0.3f, 1};
constexpr const char* kPlainShader = "Test/Plain";

// An effect before the noise through a shader the window has no program for: its pass copies
// the picture, so the noise then reads an image rather than the picture in place.
class Plain : public platform::PostProcessEffectSettings {
  public:
    std::vector<platform::ParameterOverride*> Parameters() override { return {&enabled}; }
};

// Draws source to destination through the material of kPlainShader, so that shader has to be
// registered as an asset before the first frame with a Plain in the profile.
class PlainRenderer : public platform::PostProcessEffectRenderer<Plain> {
  public:
    void Render(platform::PostProcessRenderContext& context) override {
        context.command.BlitFullscreen(context.source, context.destination,
                                       context.materials.Get(kPlainShader), 0);
    }
};

// A camera whose own volume switches the noise on, with a UI panel of 200 × 100 output pixels
// about the middle of the window, (270, 480).
class SdlNoise : public SdlHostTest {
  protected:
    // Declared before noise, whose initialiser adds to it. SetUp hands the same profile to the
    // camera's volume, so an override set through noise in a test acts on the next frame drawn.
    std::shared_ptr<platform::PostProcessProfile> profile =
        std::make_shared<platform::PostProcessProfile>();
    Noise& noise = profile->AddSettings<Noise>();

    // Off, the host measures real time and sleeps while nothing moves, as free play does.
    bool fixedFrames = true;

    void SetUp() override {
        if (fixedFrames) {
            Start();
        } else {
            // Start() would overwrite fixedDelta with 1/60, so free play has to initialise the
            // host directly and repeat the other options here.
            host.Init({.fixedDelta = std::nullopt,
                       .pace = false,
                       .dataDirectory = dataDirectory,
                       .uiFont = content::UiFont()});
        }
        engine.RegisterAsset(NoisePostProcess::kShader, [] {
            return std::make_shared<platform::Shader>(NoisePostProcess::kShader);
        });
        Noise::Register();
        platform::SceneObject& camera = engine.CreateObject("Main Camera");
        camera.AddComponent<platform::Camera>().backgroundColor = kBackground;
        camera.AddComponent<platform::PostProcessVolume>().profile = profile;
        platform::SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        platform::SceneObject& panel = engine.CreateObject("Panel", &canvas);
        // In screen units; at half size the panel covers x 170 to 370 and y 430 to 530 of the
        // window, which the pixel positions in the tests rely on.
        panel.AddComponent<platform::UiRect>().size = {400, 200};
        panel.AddComponent<platform::Image>().color = kPanel;
    }

    // The cast is to a reference, so a backend of another type throws std::bad_cast instead of
    // giving a null to read from. It needs the host initialised by SetUp.
    const platform::sdl::SdlPostProcessing& Window() const {
        return dynamic_cast<const platform::sdl::SdlPostProcessing&>(
            platform::PostProcessing::Backend());
    }

    // Each call also advances the engine by a frame, 1/60 s with fixed frames, so the number of
    // shots counts towards the time at which the grain turns.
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
        // 60 × 60 = 3600 pixels, well below the panel's lower edge at y = 530. A flat background
        // gives one colour here.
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

TEST_F(SdlNoise, TheGrainIsLaidOverThePictureInPlace) {
    // The plain picture is the base for the expected one, so it is shot first, with nothing laid
    // over it.
    noise.enabled.Override(false);
    const Picture plain(Shoot("plain.png"));
    noise.enabled.Override(true);
    const Picture grainy(Shoot("grainy.png"));
    EXPECT_EQ(Window().Images(), 0u) << "no image between the picture and the window";

    // What SDL's own blend makes of the plain picture, in the window's format, with the first
    // step's tile at the default size (specks half opaque) laid over it from the top left.
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, plain.Width(), plain.Height(), 32,
                                                           SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(expected);
    for (int y = 0; y < plain.Height(); ++y) {
        // The pitch is in bytes and may be more than four times the width, so each row is found
        // from it before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(expected->pixels) +
                                                     y * expected->pitch);
        for (int x = 0; x < plain.Width(); ++x) {
            const Pixel p = plain.At(x, y);
            // Red goes in bits 16 to 23, green in 8 to 15 and blue in the lowest eight: {1, 2, 3}
            // becomes 0x010203.
            row[x] = std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | std::uint32_t(p.b);
        }
    }
    const auto tile = platform::sdl::GrainTile::Pixels(0, 128);
    // The surface borrows the tile's pixels without copying them, so tile has to outlive it.
    SDL_Surface* grain = SDL_CreateRGBSurfaceWithFormatFrom(tile.get(), kSize, kSize, 32, kSize * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(grain);
    SDL_SetSurfaceBlendMode(grain, SDL_BLENDMODE_BLEND);
    for (int y = 0; y < plain.Height(); y += kSize) {
        for (int x = 0; x < plain.Width(); x += kSize) {
            // Made anew for each blit, because SDL writes the clipped rectangle back into it.
            // Tiles that reach over the right or bottom edge are cut off there.
            SDL_Rect at{x, y, kSize, kSize};
            SDL_BlitSurface(grain, nullptr, expected, &at);
        }
    }
    // Frees the surface but not the pixels it borrowed; the count of specks below still reads
    // them.
    SDL_FreeSurface(grain);
    int specks = 0;
    int wrong = 0;
    // Starts below the panel, which ends at y = 530 and is missing from the expected picture's
    // grain order: there the UI lies over the grain.
    for (int y = 600; y < grainy.Height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const Uint8*>(expected->pixels) + y * expected->pitch);
        for (int x = 0; x < grainy.Width(); ++x) {
            const std::uint32_t want = row[x];
            const Pixel p{int(want >> 16 & 0xFF), int(want >> 8 & 0xFF), int(want & 0xFF)};
            wrong += Near(grainy.At(x, y), p, 0) ? 0 : 1;
            // The remainders repeat the tile from the top left just as the blits did. A pixel of
            // zero is a clear one, anything else a speck.
            specks += tile[std::size_t((y % kSize) * kSize + x % kSize)] != 0 ? 1 : 0;
        }
    }
    SDL_FreeSurface(expected);
    EXPECT_EQ(wrong, 0) << "below the panel, the picture with the grain over it";
    // 360 rows of 540 make 194400 pixels, so about 48600 specks are expected, give or take 3888.
    const int pixels = (grainy.Height() - 600) * grainy.Width();
    EXPECT_NEAR(specks, pixels / 4, pixels / 50) << "a quarter of the pixels are specks";
    EXPECT_GT(SceneColours(grainy).size(), 50u);
}

TEST_F(SdlNoise, AnEffectThatReadsThePictureDrawsItIntoAnImageWithTheSameResult) {
    const Picture inPlace(Shoot("in-place.png"));
    engine.RegisterAsset(kPlainShader,
                         [] { return std::make_shared<platform::Shader>(kPlainShader); });
    // Registered and added only after the first shot, which must show the noise alone. Both shots
    // fall within the first 0.5 s, so the grain is the same and any difference comes from the
    // images.
    platform::PostProcessing::RegisterEffect<Plain, PlainRenderer>(
        {.event = platform::PostProcessEvent::BeforeStack, .menuItem = "Test/Plain"});
    profile->AddSettings<Plain>();
    const Picture throughImages(Shoot("through-images.png"));
    EXPECT_EQ(Window().Images(), 2u) << "the picture and the image between the two effects";
    int differ = 0;
    for (int y = 0; y < inPlace.Height(); ++y) {
        for (int x = 0; x < inPlace.Width(); ++x) {
            differ += Near(inPlace.At(x, y), throughImages.At(x, y), 0) ? 0 : 1;
        }
    }
    EXPECT_EQ(differ, 0);
}

TEST_F(SdlNoise, SwitchedOffTheSceneIsDrawnAsItIs) {
    noise.enabled.Override(false);
    const Picture picture(Shoot("plain.png"));
    const auto colours = SceneColours(picture);
    // Stops the test here if any grain is left, since one pixel could match the background by
    // chance.
    ASSERT_EQ(colours.size(), 1u);
    const Pixel background = Bytes(kBackground);
    EXPECT_TRUE(Near(picture.At(120, 720), background, 1));
}

TEST_F(SdlNoise, TheGrainStandsForAStepAndChangesWithIt) {
    const Picture first(Shoot("first.png"));
    const Picture again(Shoot("again.png"));
    // The shots before took frames 1 and 2. With these 60 the last shot is frame 63, at about 1.05
    // s: past the turn at 0.5 s and before the one at 1.5 s.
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
    // Ends at frame 21, or 0.35 s, still before the turn at 0.5 s.
    for (int i = 0; i < 20; ++i) {
        host.Frame();
    }
    EXPECT_EQ(host.PresentedFrames(), shown) << "the same scene and the same step";
    // Ends at frame 61, about 1.02 s, so exactly one turn has passed.
    for (int i = 0; i < 40; ++i) {
        host.Frame();
    }
    EXPECT_EQ(host.PresentedFrames(), shown + 1) << "past 0.5 s the step, and so the grain, moves";
}

class SdlNoiseInFreePlay : public SdlNoise {
  protected:
    // Set in the constructor because SetUp, which reads it, runs after construction.
    SdlNoiseInFreePlay() { fixedFrames = false; }
};

// Nothing but the grain moves: the host sleeps between its turns, and wakes for each to show it.
TEST_F(SdlNoiseInFreePlay, TheHostWakesForEachTurnOfTheGrain) {
    int frames = 0;
    // The cap on frames ends the loop even if the clock hardly moves. Time is checked before each
    // round, so the frame that passes 1.5 s is still drawn and counted.
    while (engine.SinceStart() < 1.5 && frames < 1000) {
        host.WaitForEvents();
        host.HandleEvents();
        host.Frame();
        ++frames;
    }
    // Even a steady 60 frames a second would make 90 in this time.
    EXPECT_LT(frames, 20) << "slept between the turns";
    EXPECT_EQ(host.PresentedFrames(), 3u) << "the first grain and the turns at 0.5 s and 1.5 s";
}

}  // namespace
