#pragma once

#include "platform/event.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

class WaveHintController;
class WavesGameController;

// Keeps the hint button interactable exactly while one hint is affordable and would change a
// wave button, so a press never spends points for nothing. Its click is bound to the game
// controller's OnHintRequest.
class HintButton : public platform::Component {
  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void UpdateInteractable();

    // The UI button on the same object.
    platform::Ref<platform::Button> hintButton;
    platform::Ref<WaveHintController> hints;
    platform::Ref<WavesGameController> gameController;
    platform::ListenerId subscription = 0;
    platform::ListenerId wavesSubscription = 0;
};
