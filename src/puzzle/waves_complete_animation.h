#pragma once

#include "platform/event.h"
#include "platform/scene.h"

// Relays the moment a level is solved to whatever the scene wires into onLevelCompleted: it
// listens to the scene's game controller while active. Activated in a scene without a
// controller it fails with NullReferenceError.
class WavesCompleteAnimation : public platform::Component {
  public:
    // Editor-bound effects; they run inside the controller's completion step, after the
    // completion sound has started.
    platform::ActionList<> onLevelCompleted;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnLevelCompleted() { onLevelCompleted.Raise(); }

    platform::ListenerId subscription = 0;
};
