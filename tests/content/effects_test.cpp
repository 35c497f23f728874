// The screen effects where a player sees them: the noise over the loading scene, and the
// completion panel's title decoding from random letters.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/content.h"
#include "engine/headless/headless_post_processing.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/post_processing_backend.h"
#include "platform/storage.h"
#include "platform/ui.h"
#include "presentation/noise.h"
#include "puzzle/level_completed_panel.h"
#include "shell/asset_names.h"
#include "shell/game.h"
#include "shell/language_controller.h"
#include "shell/scene_names.h"
#include "temp_dir.h"

namespace effects_test {

constexpr float kFrame = 1.0f / 60;

// Members are destroyed in reverse order of declaration, so the engine goes before the temporary
// folder its storage points at.
class Effects : public ::testing::Test {
  protected:
    TempDir data;
    // A fixed seed gives the title's random letters the same sequence on each run, so the check
    // that they differ from the real title can't fail by chance.
    platform::Engine engine{{.seed = 5, .echoLog = false}};
    std::shared_ptr<platform::HeadlessPostProcessing> recorder =
        std::make_shared<platform::HeadlessPostProcessing>();

    void SetUp() override {
        platform::Storage::SetDataDirectory(data.Path());
        content::Register(engine);
        platform::PostProcessing::SetBackend(recorder);
    }

    bool LoggedError() { return !engine.Log().Lines(platform::LogLevel::Error).empty(); }
};

TEST_F(Effects, TheLoadingSceneShowsTheNoiseUntilThePuzzleOpens) {
    engine.OpenScene(Scenes::kLoadingScene);
    engine.Step(kFrame);
    ASSERT_EQ(recorder->LastFrame().Passes().size(), 1u);
    const platform::FullScreenPass& pass = recorder->LastFrame().Passes()[0];
    EXPECT_EQ(pass.material->GetShader()->Name(), "Shader Graphs/NoiseShader");
    EXPECT_EQ(pass.vectors.at("_EffectSize"), (platform::Rgba{0.5f, 0.5f, 0, 0}));

    // At most 120 frames, two seconds at 60 a second, so a scene that fails to change ends in the
    // assertion below instead of a hang.
    for (int frame = 0; frame < 120 && engine.ActiveSceneName() != Scenes::WAVES_SCENE; ++frame) {
        engine.Step(kFrame);
    }
    ASSERT_EQ(engine.ActiveSceneName(), Scenes::WAVES_SCENE);
    // The last recorded frame can still be one the loading scene drew, so one more is drawn with
    // the puzzle active.
    engine.Step(kFrame);
    EXPECT_TRUE(recorder->LastFrame().Empty()) << "the puzzle has no effect on";
    EXPECT_FALSE(LoggedError());
}

TEST_F(Effects, TheLoadingProfileCanSwitchTheNoiseOff) {
    // The override has to be made before the scene opens, on the loaded profile itself, because
    // the scene's first frame already reads it.
    engine.LoadAsset<platform::PostProcessProfile>(Assets::kLoadingSceneProfile)
        ->GetSettings<Noise>()
        ->enabled.Override(false);
    engine.OpenScene(Scenes::kLoadingScene);
    engine.Step(kFrame);
    EXPECT_TRUE(recorder->LastFrame().Empty());
    // One frame did reach the backend, so the empty frame above means no passes and not that
    // nothing was drawn.
    EXPECT_EQ(recorder->Submitted(), 1u);
}

TEST_F(Effects, TheCompletionTitleDecodesWithinThePanelsEntrance) {
    for (const auto language :
         {platform::SystemLanguage::English, platform::SystemLanguage::Polish}) {
        Game::LanguageController()->SetLanguage(language);
        // Read after the language is set, so the expected title is in the language the panel is
        // about to use.
        const std::string title = Game::LanguageController()->GetMessage("level_completed_title");
        platform::SceneObject& panel =
            engine.Instantiate(engine.LoadTemplate("LevelCompletedPanel"));
        const platform::Text& text = *panel.FindChild("Title")->GetComponent<platform::Text>();
        const platform::SceneObject& logo = *panel.FindChild("Logo");

        engine.Step(kFrame);
        EXPECT_NE(text.text, title) << "random letters first";
        EXPECT_FALSE(text.text.empty());
        int frames = 1;
        // The logo's scale reaching 1 marks the end of the entrance; the cap of 120 frames ends
        // the loop if it never grows that far. The count starts at 1 for the step already taken
        // above.
        while (logo.LocalScale().x < 1 && frames < 120) {
            engine.Step(kFrame);
            ++frames;
        }
        EXPECT_EQ(text.text, title) << "settled by the end of the entrance, frame " << frames;
        // The step after this lets the panel go before the next language makes its own.
        engine.Destroy(panel);
        engine.Step(kFrame);
    }
    EXPECT_FALSE(LoggedError());
}

}  // namespace effects_test
