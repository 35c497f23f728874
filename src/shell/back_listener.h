#pragma once

#include "platform/event.h"
#include "platform/scene.h"
#include "shell/back_callback.h"

namespace BranticInc {

// Takes back actions for its screen element while active: registers with the back manager on
// activation, so the element shown last is served first, and unregisters on deactivation.
class BackListener : public platform::Component, public IBackCallback {
  public:
    // Editor-bound, typically the element's close action.
    platform::ActionList<> onBackAction;

    void OnBackAction() override { onBackAction.Raise(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace BranticInc
