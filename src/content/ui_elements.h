#pragma once

#include <string>

#include "platform/color.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

// Small builders for authored UI, in canvas units of the 1080 × 1920 layout.
namespace content {

// A rectangle centred at its anchor in the parent's rectangle plus `position`.
platform::UiRect& AddRect(platform::SceneObject& object, platform::Vec2 anchor,
                          platform::Vec2 position, platform::Vec2 size);

// A label that takes no pointer hits and shows the message of `key` in the player's language.
platform::Text& AddLabel(platform::SceneObject& object, std::string key, float fontSize);

// A child "Label" over the whole of `button`'s `size` showing `symbol` in every language; it
// takes no pointer hits, so presses reach the button.
platform::Text& AddSymbol(platform::SceneObject& button, std::string symbol, float fontSize,
                          platform::Vec2 size);

// Names the control on the object for a screen reader with the message of `key` in the
// player's language, followed by `suffix`.
void NameControl(platform::SceneObject& object, const char* key, const std::string& suffix = "");

// "KeyboardFocus": Tab and Shift+Tab through the controls in front, with its ring on a canvas
// above every screen. One per scene that has controls.
void AddKeyboardFocus(platform::Engine& engine);

// The note shown on every sound switch.
inline constexpr const char* kSoundSymbol = "\u266A";

// A cross in the lower right corner of a 130 × 130 sound switch, for its off state; it takes no
// pointer hits.
platform::SceneObject& AddSoundOffMark(platform::SceneObject& soundSwitch, platform::Rgba color);

}  // namespace content
