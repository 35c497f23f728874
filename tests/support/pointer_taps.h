#pragma once

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

// A press at the screen point in one frame and the release in the next, as a finger taps.
inline void TapScreen(platform::Engine& engine, platform::Vec2 screen, float frame = 1.0f / 60) {
    platform::Input::InjectPointerDown(screen);
    engine.Step(frame);
    platform::Input::InjectPointerUp(screen);
    engine.Step(frame);
}

// A tap at the centre of a UI object's screen rectangle.
inline void ClickUi(platform::Engine& engine, const platform::SceneObject& object) {
    TapScreen(engine, platform::UI::ScreenRectOf(object).value().Centre());
}
