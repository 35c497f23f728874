#pragma once

#include <vector>

#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

// Presses the UI Button on its object when one of its keys goes down, as a click on it would:
// only while a press could reach it (UI::Reachable), so nothing covered takes a key.
class KeyButton : public platform::Component {
  public:
    std::vector<platform::Key> keys;

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    platform::Ref<platform::Button> button;
};
