/*
 * Builds two buttons and a toggle on a canvas and checks the name ScreenControls::NameOf works out
 * for each.
 */
#include "presentation/screen_controls.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/ui.h"
#include "presentation/control_name.h"

namespace screen_controls_test {

using platform::SceneObject;

// What a screen reader calls a control: its ControlName, else its labels' texts in tree order.
TEST(ScreenControls, AControlIsNamedByItsControlNameElseByItsLabels) {
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    const auto label = [&engine](SceneObject& parent, const char* text) {
        engine.CreateObject("Label", &parent).AddComponent<platform::Text>().text = text;
    };
    SceneObject& hint = engine.CreateObject("Hint", &canvas);
    auto& hintButton = hint.AddComponent<platform::Button>();
    label(hint, "Hint");
    // An empty label must add neither text nor a separator, or the name would hold two spaces
    // between "Hint" and "5".
    label(hint, "");
    label(hint, "5");
    SceneObject& sound = engine.CreateObject("Sound", &canvas);
    auto& soundSwitch = sound.AddComponent<platform::Toggle>();
    label(sound, "\u266A");
    // The text is a function, not a stored string. It replaces the label's symbol instead of being
    // joined to it.
    sound.AddComponent<ControlName>().text = [] { return std::string("Sound"); };
    SceneObject& blank = engine.CreateObject("Blank", &canvas);
    auto& blankButton = blank.AddComponent<platform::Button>();

    EXPECT_EQ(ScreenControls::NameOf(hintButton), "Hint 5");
    EXPECT_EQ(ScreenControls::NameOf(soundSwitch), "Sound") << "not the symbol";
    // With neither a ControlName nor labels the name is empty; the object's own name, "Blank", is
    // not used.
    EXPECT_EQ(ScreenControls::NameOf(blankButton), "");
}

}  // namespace screen_controls_test
