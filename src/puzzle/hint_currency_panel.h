#pragma once

#include "platform/event.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

// Shows the hint balance as a plain decimal number, from before the first frame and after
// every change while it is active.
class HintCurrencyPanel : public platform::Component {
  public:
    platform::Ref<platform::Text> hintsAmountText;

  protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

  private:
    void ShowBalance();

    platform::ListenerId subscription = 0;
};
