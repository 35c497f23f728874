// The game in its window on SDL's dummy drivers, left untouched on each screen a player reaches
// on level 100: once a screen stops changing, its frames make no picture at all, as nothing drawn
// there changes any more; and under the interstitial after level 7 nothing that moves is shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "content/content.h"
#include "content/ui_font.h"
#include "engine/sdl/sdl_host.h"
#include "game_app.h"
#include "platform/input.h"
#include "script_player.h"
#include "temp_dir.h"

namespace window_rest_test {

using platform::sdl::SdlHost;

constexpr float kFrame = 1.0f / 60;

class WindowRest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        // Level 100, the last shipped one, with the privacy terms taken.
        Player(99);
        options.dt = kFrame;
        options.seed = 3;
        options.dataDir = directory.Path().string();
        options.ads = app::AdsMode::None;
    }
    void TearDown() override {
        if (host) {
            host->Quit();
        }
    }

    // A player with this many levels done, who took the privacy terms.
    void Player(int levels) {
        const std::string count = std::to_string(levels);
        WriteBytes((directory.Path() / "uprf.dat").string(),
                   R"({"wavesProgress":)" + count + R"(,"hintPoints":5,"completedGames":)" + count +
                       R"(,"audioEnabled":true,"RODOAccepted":true})");
    }

    // Frames until the object is there (at most 20 s of them); whether it came.
    bool Until(const char* name) {
        for (int frame = 0; frame < 1200 && !game->Engine().FindObject(name); ++frame) {
            host->Frame();
        }
        return game->Engine().FindObject(name) != nullptr;
    }

    void Start() {
        game.emplace(
            options,
            [&](platform::Engine& engine) {
                host.emplace(engine);
                host->Init({.fixedDelta = kFrame,
                            .pace = false,
                            .dataDirectory = directory.Path(),
                            .uiFont = content::UiFont()});
                content::Register(engine);
            },
            false);
    }

    // Frames until a second of them showed nothing (at most 20 s); false if that never came.
    bool UntilStill() {
        int still = 0;
        for (int frame = 0; frame < 1200 && still < 60; ++frame) {
            const std::uint64_t shown = host->PresentedFrames();
            host->Frame();
            still = host->PresentedFrames() == shown ? still + 1 : 0;
        }
        return still == 60;
    }

    void Tap(const std::string& name) {
        const platform::Vec2 at = app::TapPointOf(game->Engine(), name);
        platform::Input::InjectPointerDown(at);
        host->Frame();
        platform::Input::InjectPointerUp(at);
        host->Frame();
    }

    TempDir directory;
    app::GameOptions options;
    std::optional<SdlHost> host;
    std::optional<app::GameApp> game;
};

TEST_F(WindowRest, EveryScreenAtRestMakesNoPicture) {
    Start();
    // Each screen, reached by a tap on the one before, and an object it shows.
    const struct {
        const char* screen;
        const char* tap;
        const char* shows;
    } screens[] = {{"level 100", nullptr, "WaveButton_0"},
                   {"options panel", "OptionsButton", "LevelsButton"},
                   {"level list", "LevelsButton", "PreviousPageButton"},
                   {"the list's previous page", "PreviousPageButton", "NextPageButton"}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen);
        if (s.tap) {
            Tap(s.tap);
        }
        // The loading screen and the transition before the level rest a while too.
        ASSERT_TRUE(Until(s.shows));
        ASSERT_TRUE(UntilStill());
        ASSERT_NE(game->Engine().FindObject(s.shows), nullptr);
        const std::uint64_t made = host->PicturesMade();
        for (int frame = 0; frame < 120; ++frame) {
            host->Frame();
        }
        EXPECT_EQ(host->PicturesMade(), made);
    }
}

// After level 7 the house interstitial comes over the whole screen, and the completion panel
// comes in under its opaque backdrop: the panel's frames make their pictures, and none is shown.
TEST_F(WindowRest, NothingComingInUnderTheInterstitialIsShown) {
    Player(6);
    options.ads = app::AdsMode::House;
    Start();
    ASSERT_TRUE(Until("WaveButton_1"));
    ASSERT_TRUE(UntilStill());
    // Level 7 is solved by its second wave.
    Tap("WaveButton_1");
    ASSERT_TRUE(Until("AdCloseButton"));
    // The interstitial's own coming in.
    for (int still = 0, frame = 0; still < 10 && frame < 600; ++frame) {
        const std::uint64_t shown = host->PresentedFrames();
        host->Frame();
        still = host->PresentedFrames() == shown ? still + 1 : 0;
    }
    const std::uint64_t shown = host->PresentedFrames();
    const std::uint64_t made = host->PicturesMade();
    ASSERT_EQ(game->Engine().FindObject("NextLevelButton"), nullptr) << "the panel came first";
    ASSERT_TRUE(Until("NextLevelButton"));
    for (int frame = 0; frame < 60; ++frame) {
        host->Frame();
    }
    EXPECT_GT(host->PicturesMade(), made) << "the panel came in";
    EXPECT_EQ(host->PresentedFrames(), shown);
}

}  // namespace window_rest_test
