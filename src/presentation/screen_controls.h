#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

// The controls of the screen in front, as a keyboard or a screen reader meets them: the UI's
// buttons, toggles, sliders and fields and the scene's tappable objects (ScreenButton), each
// only while a press at its middle would reach it and it takes presses, so nothing under a
// panel, still coming in or locked is among them.
namespace ScreenControls {

// Where the control lies on the screen: a UI control's rectangle, a tappable object's collider;
// none when it has no place there.
std::optional<platform::ScreenRect> RectOf(const platform::Component& control);

// Whether the control is one of the screen in front's and takes a press now.
bool TakesPresses(const platform::Component& control);

// Every such control of the loaded scenes in reading order: rows from the top of the screen
// down, each from left to right. A control belongs to the row of the first control above it
// whose height its middle lies within.
std::vector<platform::Component*> InFront();

// What a screen reader calls the control: its ControlName when it has one, else the texts of
// its labels (its own object's and those below it, in tree order) joined by spaces.
std::string NameOf(const platform::Component& control);

// What a tap on the control does: a UI control's click (UI::Press), a tappable object's press.
void Press(platform::Component& control);

}  // namespace ScreenControls
