/*
 * Creates the game's panels directly from their templates, without opening a scene, and checks
 * what they show and how they react. Tests step the engine until a panel's entrance is over, then
 * click its controls or press a key, and step again to see the result. Expected texts come from
 * the language controller, so the checks hold in whichever language is active.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "engine_fixture.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "pointer_taps.h"
#include "shell/audio_manager.h"
#include "shell/game.h"
#include "shell/language_controller.h"
#include "shell/loading_canvas.h"

namespace panels_test {

using platform::SceneObject;

class Panels : public EngineFixture {
  protected:
    Panels() : EngineFixture(4) {}

    void SetUp() override { content::Register(engine); }

    // The engine owns the new panel. A test that expects it to close holds a Ref instead of this
    // reference.
    SceneObject& Spawn(const char* name) { return engine.Instantiate(engine.LoadTemplate(name)); }

    void Click(const SceneObject& object) { ClickUi(engine, object); }

    static std::string TextOf(const SceneObject& object) {
        return object.GetComponent<platform::Text>()->text;
    }
    static std::string Message(const char* key) {
        return Game::LanguageController()->GetMessage(key);
    }
};

TEST_F(Panels, DrawAboveTheGameAndBelowTheOverlayInThePlayersLanguage) {
    struct Case {
        const char* panel;
        const char* child;
        const char* key;
    };
    const Case cases[] = {
        {"LevelCompletedPanel", "Title", "level_completed_title"},
        {"WavesLevelsCompletedPanel", "Title", "all_levels_completed_title"},
        {"WavesLevelsCompletedPanel", "Message", "all_levels_completed_message"},
        {"OptionsPanel", "Title", "options_title"},
    };
    for (const Case& c : cases) {
        SceneObject& panel = Spawn(c.panel);
        EXPECT_FALSE(Message(c.key).empty());
        EXPECT_EQ(TextOf(*panel.FindChild(c.child)), Message(c.key)) << c.panel;
        // The overlay has to draw over panels during a transition, so a panel's order must lie
        // strictly between 0 and the overlay's.
        const int order = panel.GetComponent<platform::Canvas>()->sortingOrder;
        EXPECT_GT(order, 0) << c.panel;
        EXPECT_LT(order, Game::LoadingCanvas()->canvas->sortingOrder) << c.panel;
    }
    // A new instance, searched through its own children, since the one from the loop still exists
    // under the same name.
    SceneObject& completed = Spawn("LevelCompletedPanel");
    EXPECT_EQ(TextOf(*completed.FindChild("NextLevelButton")->FindChild("Label")),
              Message("next_level_button"));
    EXPECT_EQ(TextOf(*completed.FindChild("Reward")->FindChild("Label")), "+5")
        << "the points the level earned";
    EXPECT_FALSE(LoggedError());
}

TEST_F(Panels, TheOptionsPanelClosesFromItsButton) {
    platform::Ref<SceneObject> panel = &Spawn("OptionsPanel");
    Steps(25);  // in after 0.1 s and a quarter-second scale
    Click(*panel->FindChild("CloseButton"));
    ASSERT_TRUE(panel);
    // The panel stops taking input at once but stays alive while it animates out, so a second
    // click cannot start another closing.
    EXPECT_FALSE(panel->GetComponent<platform::CanvasGroup>()->interactable);
    Steps(35);
    EXPECT_FALSE(panel);
    EXPECT_FALSE(LoggedError());
}

TEST_F(Panels, TheOptionsPanelClosesOnBack) {
    platform::Ref<SceneObject> panel = &Spawn("OptionsPanel");
    Steps(25);
    platform::Input::InjectKeyDown(platform::Key::Backspace);
    Steps(35);
    EXPECT_FALSE(panel);
}

TEST_F(Panels, TheOptionsPanelSwitchesSound) {
    SceneObject& panel = Spawn("OptionsPanel");
    Steps(25);
    // Compared with the earlier state rather than a fixed value, so the test does not depend on
    // the default.
    const bool before = Game::AudioManager()->State();
    Click(*panel.FindChild("SoundRow")->FindChild("AudioButton"));
    EXPECT_EQ(Game::AudioManager()->State(), !before);
}

}  // namespace panels_test
