#pragma once

#include "platform/event.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

// Keeps the hint button interactable exactly while one hint is affordable. Its click is bound
// to the game controller's OnHintRequest.
class HintButton : public platform::Component {
  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void UpdateInteractable();

    // The UI button on the same object.
    platform::Ref<platform::Button> hintButton;
    platform::ListenerId subscription = 0;
};
