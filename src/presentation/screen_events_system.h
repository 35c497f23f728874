#pragma once

#include "platform/scene.h"

// Routes a press of the primary pointer that misses the UI to the ScreenButton whose collider
// lies under it, at most one per press. One per scene; switching the component off stops it.
class ScreenEventsSystem : public platform::Component {
  public:
    // Master switch: while false no tap is dispatched.
    bool isActive = true;

    // The first one on an active object of the loaded scenes, looked up on every call so that
    // a scene load never leaves a stale answer; null when there is none.
    static ScreenEventsSystem* current();

  protected:
    void OnUpdate() override;
};
