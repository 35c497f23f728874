#pragma once

#include <optional>

#include "platform/math.h"
#include "platform/scene.h"

class ScreenButton;

// Routes a press of the primary pointer that misses the UI to the ScreenButton whose collider
// lies under it, at most one per press. One per scene; switching the component off stops it.
class ScreenEventsSystem : public platform::Component {
  public:
    // Master switch: while false no tap is dispatched.
    bool isActive = true;

    // The first one on an active object of the loaded scenes, looked up on every call so that
    // a scene load never leaves a stale answer; null when there is none.
    static ScreenEventsSystem* current();

    // The button a press at the screen point would reach, interactable or not: null while taps
    // are off, over the UI, or off every button's collider.
    ScreenButton* ButtonAt(platform::Vec2 screenPoint) const;
    // The middle of the button's collider on the screen, where a key that taps it presses; none
    // without a collider or a main camera.
    static std::optional<platform::Vec2> ScreenPointOf(const ScreenButton& button);
    // Whether a press at the button's middle would reach it and it takes taps now: what a key
    // that taps the button asks, so keys reach only what a finger could.
    bool Reaches(const ScreenButton& button) const;

  protected:
    void OnUpdate() override;
};
