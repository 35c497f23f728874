// Every name the scenes and templates load is one the game registers: a misspelt one would only
// show as a warning in the log, with a sound that never plays or a panel that never opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/content.h"
#include "game_app.h"
#include "game_sounds.h"
#include "platform/engine.h"
#include "shell/asset_names.h"
#include "shell/scene_names.h"
#include "shell/template_names.h"
#include "temp_dir.h"

namespace content_names_test {

using platform::LogLevel;
using ::testing::IsEmpty;

void RegisterGame(platform::Engine& engine) {
    content::Register(engine);
    app::RegisterSounds(engine);
}

TEST(ContentNames, EveryNameLoadsWhatTheGameRegisters) {
    platform::Engine engine({.seed = 1, .echoLog = false});
    RegisterGame(engine);
    for (const char* name : Assets::kAll) {
        EXPECT_NE(engine.LoadAsset<platform::Asset>(name), nullptr) << name;
    }
    for (const char* name : Templates::kAll) {
        EXPECT_TRUE(engine.LoadTemplate(name)) << name;
    }
    EXPECT_TRUE(engine.HasScene(Scenes::kLoadingScene));
    EXPECT_TRUE(engine.HasScene(Scenes::WAVES_SCENE));
    EXPECT_THAT(engine.Log().Lines(LogLevel::Warning), IsEmpty());
}

// Loads whatever the scenes, the services and the panels load on the way, with the names they
// use themselves.
TEST(ContentNames, ThePuzzleAndEveryPanelLoadOnlyRegisteredNames) {
    TempDir directory;
    app::GameOptions options;
    options.headless = true;
    options.seed = 4;
    options.dataDir = directory.Path().string();
    app::GameApp game(options, RegisterGame, false);
    platform::Engine& engine = game.Engine();
    while (engine.ActiveSceneName() != Scenes::WAVES_SCENE && engine.FrameCount() < 600) {
        game.RunFrame();
    }
    ASSERT_EQ(engine.ActiveSceneName(), Scenes::WAVES_SCENE);
    for (const char* name : Templates::kAll) {
        engine.Instantiate(engine.LoadTemplate(name));
        game.RunFrame();
    }
    EXPECT_THAT(engine.Log().Lines(LogLevel::Warning), IsEmpty());
    EXPECT_THAT(engine.Log().Lines(LogLevel::Error), IsEmpty());
}

}  // namespace content_names_test
