/*
 * Spawns the game's panels from their templates, without opening a scene, and checks what a player
 * sees of them and can do with them. Texts are compared with the language controller's messages,
 * so the checks follow whichever language is in use. The tests that press something first step the
 * engine until the entrance is over, then click or send a key, and step again where the panel has
 * to leave. The last test works out how much of the options panel shows through one opened above
 * it.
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
    // One row for each text: the panel's template, the child that shows the text, and the message
    // key it must match.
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
        // Without this, a missing message and a blank label would be equal and the comparison
        // below would pass.
        EXPECT_FALSE(Message(c.key).empty());
        EXPECT_EQ(TextOf(*panel.FindChild(c.child)), Message(c.key)) << c.panel;
        const int order = panel.GetComponent<platform::Canvas>()->sortingOrder;
        EXPECT_GT(order, 0) << c.panel;
        // The loading overlay has to cover panels during a scene change, so its sorting order must
        // stay the highest of those compared here.
        EXPECT_LT(order, Game::LoadingCanvas()->canvas->sortingOrder) << c.panel;
    }
    SceneObject& completed = Spawn("LevelCompletedPanel");
    EXPECT_EQ(TextOf(*completed.FindChild("NextLevelButton")->FindChild("Label")),
              Message("next_level_button"));
    EXPECT_EQ(TextOf(*completed.FindChild("Reward")->FindChild("Label")), "+5")
        << "the points the level earned";
    EXPECT_FALSE(LoggedError());
}

TEST_F(Panels, TheOptionsPanelClosesFromItsButton) {
    // The reference turns false once the panel is destroyed, which a plain pointer could not show.
    platform::Ref<SceneObject> panel = &Spawn("OptionsPanel");
    Steps(25);  // in after 0.1 s and a quarter-second scale
    Click(*panel->FindChild("CloseButton"));
    ASSERT_TRUE(panel);
    // Closing has two stages: input is cut off at once, so a second click can't land, while the
    // panel itself lives on until its exit has played.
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
    // The starting state is read and not assumed, so the test holds whether sound begins on or
    // off.
    const bool before = Game::AudioManager()->State();
    SceneObject& soundSwitch = *panel.FindChild("SoundRow")->FindChild("AudioButton");
    const SceneObject& offMark = *soundSwitch.FindChild("OffMark");
    EXPECT_EQ(offMark.ActiveSelf(), !before) << "the mark shows the off state, not only a colour";
    Click(soundSwitch);
    EXPECT_EQ(Game::AudioManager()->State(), !before);
    EXPECT_EQ(offMark.ActiveSelf(), before);
}

// What a panel opened over the options panel lets through of it: the alpha of the topmost cover,
// with every alpha group above it.
TEST_F(Panels, APanelOpenedOverTheOptionsHidesThem) {
    for (const char* upper : {"LevelListPanel", "RODO_PrivacyMenu", "RODO_Info"}) {
        SCOPED_TRACE(upper);
        SceneObject& options = Spawn("OptionsPanel");
        Steps(25);
        SceneObject& panel = Spawn(upper);
        // The consent panel comes in a second after it is made.
        Steps(100);
        // Confirms that the upper panel really is in front; otherwise the alpha below could be
        // taken from the options panel's own cover.
        ASSERT_EQ(platform::UI::ScreenInFront(), &panel);
        // A corner of the screen, outside every frame: only covers lie there.
        float alpha = 0;
        // Hits come topmost first, so the first one that fills the screen is the cover wanted. The
        // alpha starts at 0, so finding no cover fails the test.
        for (const SceneObject* hit : platform::UI::RaycastAll({5, 5})) {
            if (hit->GetComponent<platform::UiRect>() &&
                hit->GetComponent<platform::UiRect>()->fillScreen) {
                alpha = hit->GetComponent<platform::Image>()->color.a;
                // Starts at the cover itself and goes up to the root, because each group fades all
                // that is under it: a solid cover in a group at 0.5 would give 0.5 and let the
                // options show.
                for (const SceneObject* at = hit; at; at = at->Parent()) {
                    for (const auto* group : at->GetComponents<platform::CanvasGroup>()) {
                        alpha *= group->alpha;
                    }
                }
                break;
            }
        }
        EXPECT_FLOAT_EQ(alpha, 1);
        engine.DestroyNow(panel);
        engine.DestroyNow(options);
    }
}

}  // namespace panels_test
