/*
 * Drives the game's services through a headless engine and checks what the first access to Game
 * builds, in which order, and how long it lives. The fixture installs an analytics recorder and
 * registers the content; the first Game accessor a test calls then builds the whole set of
 * services, and later calls return the same objects until the Game object is destroyed. A test
 * therefore has to write player files before that first call and can check global state such as
 * the display settings after it. Two tests follow the loading overlay, one from the loading scene
 * into the puzzle and one over several window shapes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "content/content.h"
#include "core/game_levels.h"
#include "engine/headless/analytics_recorder.h"
#include "engine_fixture.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/render2d.h"
#include "platform/ui.h"
#include "shell/audio_manager.h"
#include "shell/back_manager.h"
#include "shell/game.h"
#include "shell/language_controller.h"
#include "shell/loading_canvas.h"
#include "shell/scene_names.h"
#include "shell/user_preferences.h"
#include "temp_dir.h"

using platform::SceneObject;
using ::testing::ElementsAre;

namespace {

class Bootstrap : public EngineFixture {
  protected:
    Bootstrap() : EngineFixture(5) {}

    std::shared_ptr<platform::AnalyticsRecorder> analytics =
        std::make_shared<platform::AnalyticsRecorder>();

    // The recorder is installed before the content is registered and before a test touches Game,
    // so the one start that the first test counts lands in it.
    void SetUp() override {
        platform::AnalyticsSdk::SetBackend(analytics);
        content::Register(engine);
    }

    // Children are listed by index, which lets ElementsAre check their order as well as their
    // names.
    static std::vector<std::string> ChildNames(const SceneObject& object) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            names.push_back(object.Child(i).Name());
        }
        return names;
    }

    // Looks only at scene roots, but in every loaded scene, so the count does not depend on which
    // scene is active. A LoadingCanvas hung below Game would count as 0.
    int Count(std::string_view name) const {
        int count = 0;
        for (const platform::Scene* scene : engine.LoadedScenes()) {
            for (std::size_t i = 0; i < scene->RootCount(); ++i) {
                count += scene->Root(i).Name() == name;
            }
        }
        return count;
    }
};

TEST_F(Bootstrap, FirstAccessBuildsEveryServiceOnceInOrder) {
    // This one call has to build everything: the children are checked before any other accessor
    // runs.
    platform::Ref<UserPreferences> preferences = Game::UserPreferences();

    SceneObject* game = engine.FindObject("Game");
    ASSERT_NE(game, nullptr);
    EXPECT_THAT(ChildNames(*game), ElementsAre("LanguageController", "GameLevels",
                                               "UserPreferences", "BackManager", "AudioManager"));
    EXPECT_EQ(Count("Game"), 1);
    EXPECT_EQ(Count("LoadingCanvas"), 1) << "the overlay sits at the scene root";
    ASSERT_TRUE(Game::LanguageController());
    ASSERT_TRUE(Game::GameLevels());
    ASSERT_TRUE(Game::LoadingCanvas());
    ASSERT_TRUE(Game::BackManager());
    ASSERT_TRUE(Game::AudioManager());
    EXPECT_EQ(Game::UserPreferences(), preferences);
    EXPECT_EQ(Count("Game"), 1) << "later accesses build nothing";
    EXPECT_GT(Game::GameLevels()->WavesLevelsAmount(), 0);
    EXPECT_FALSE(Game::LoadingCanvas()->canvas->Enabled());
    EXPECT_EQ(analytics->starts, 1);

    const platform::DisplaySettings& display = platform::Device::Settings();
    EXPECT_EQ(display.vSyncCount, 0);
    EXPECT_EQ(display.targetFrameRate, 60);
    EXPECT_EQ(display.sleepTimeout, platform::Device::kNeverSleep);
}

TEST_F(Bootstrap, ServicesSurviveSceneLoadsAndAreRebuiltAfterTheGameObjectIsGone) {
    platform::Ref<AudioManager> audio = Game::AudioManager();
    platform::Ref<LoadingCanvas> overlay = Game::LoadingCanvas();
    engine.LoadScene(Scenes::WAVES_SCENE);
    engine.Step(kFrameTime);
    EXPECT_EQ(Game::AudioManager(), audio);
    EXPECT_EQ(Game::LoadingCanvas(), overlay);

    // Destroying Game empties the held reference, so audio turns false once a frame has run, and
    // the next accessor builds a new set instead of returning a dead object.
    engine.Destroy(*engine.FindObject("Game"));
    engine.Step(kFrameTime);
    EXPECT_FALSE(audio);
    platform::Ref<AudioManager> fresh = Game::AudioManager();
    EXPECT_TRUE(fresh);
    EXPECT_EQ(Count("Game"), 1);
}

TEST_F(Bootstrap, TheLoadingSceneOpensThePuzzleBehindTheOverlay) {
    engine.OpenScene(Scenes::kLoadingScene);
    // Frames of 1/64 s add up to 0.25 s exactly: the controller starts in the first frame and
    // waits sixteen more.
    constexpr float kExactFrame = 1.0f / 64;
    for (int frame = 1; frame <= 16; ++frame) {
        engine.Step(kExactFrame);
        ASSERT_EQ(engine.FindObject("Game"), nullptr) << "frame " << frame;
    }
    engine.Step(kExactFrame);
    ASSERT_NE(engine.FindObject("Game"), nullptr);
    EXPECT_TRUE(Game::LoadingCanvas()->canvas->Enabled());

    // 120 frames leave time for the puzzle to load behind the overlay and for the overlay to go
    // away again.
    for (int frame = 0; frame < 120; ++frame) {
        engine.Step(kFrameTime);
    }
    EXPECT_EQ(engine.ActiveSceneName(), Scenes::WAVES_SCENE);
    EXPECT_FALSE(Game::LoadingCanvas()->canvas->Enabled());
    for (const auto& entry : engine.Log().Entries()) {
        EXPECT_NE(entry.level, platform::LogLevel::Error) << entry.text;
    }
}

TEST_F(Bootstrap, ThePlayerFileIsReadBeforeTheLaterServicesExist) {
    // The file must be on disk before the first Game access, since that access reads it. The two
    // raw strings join into one JSON object.
    WriteBytes(data.Path() / "uprf.dat",
               R"({"wavesProgress":3,"hintPoints":10,"completedGames":4,"audioEnabled":false,)"
               R"("RODOAccepted":true})");
    EXPECT_EQ(Game::UserPreferences()->PlayerData().wavesProgress, 3);
    EXPECT_TRUE(Game::UserPreferences()->PlayerData().RODOAccepted);
    EXPECT_FALSE(Game::AudioManager()->State()) << "the player who muted the game starts muted";
}

}  // namespace

namespace {

// On any window shape, the overlay's tiles cover every corner once they are all up.
TEST_F(Bootstrap, TheTransitionOverlayCoversTheBarsBesideTheLayout) {
    struct Case {
        int width;
        int height;
    };
    for (const Case c : {Case{1920, 1080}, Case{1080, 2520}, Case{1080, 1920}}) {
        SCOPED_TRACE(c.width);
        platform::Screen::SetSize(c.width, c.height);
        const platform::Ref<LoadingCanvas> overlay = Game::LoadingCanvas();
        overlay->LoadScene(Scenes::WAVES_SCENE);
        bool allUp = false;
        for (int frame = 0; frame < 60 && !allUp; ++frame) {
            engine.Step(kFrameTime);
            // all_of also holds for an empty list, but then no tile can cover a corner and the
            // checks below fail.
            allUp = std::all_of(overlay->spawnedElements.begin(), overlay->spawnedElements.end(),
                                [](const platform::Ref<platform::UiRect>& tile) {
                                    return tile->Object().ActiveSelf();
                                });
        }
        ASSERT_TRUE(allUp);
        // Corners are tested one pixel inside the window: 1920 by 1080 gives points from 1, 1 to
        // 1919, 1079.
        const float w = static_cast<float>(c.width) - 1;
        const float h = static_cast<float>(c.height) - 1;
        for (const platform::Vec2 corner : {platform::Vec2{1, 1}, platform::Vec2{w, 1},
                                            platform::Vec2{1, h}, platform::Vec2{w, h}}) {
            const auto covered =
                std::any_of(overlay->spawnedElements.begin(), overlay->spawnedElements.end(),
                            [corner](const platform::Ref<platform::UiRect>& tile) {
                                return platform::UI::ScreenRectOf(tile->Object())->Contains(corner);
                            });
            EXPECT_TRUE(covered) << corner.x << ", " << corner.y;
        }
        // Lets the started load and its overlay finish before the next shape resizes the screen
        // and starts another load.
        for (int frame = 0; frame < 120; ++frame) {
            engine.Step(kFrameTime);
        }
    }
    // The screen size is global, so it is set back for whatever test runs next.
    platform::Screen::SetSize(1080, 1920);
}

}  // namespace
