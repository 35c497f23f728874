#pragma once

#include "platform/scene.h"

// The privacy control: each press opens a new privacy menu.
class PrivacyButton : public platform::Component {
  public:
    platform::Template privacyWindowPrefab;

    // Editor-bound to the control's press.
    void OpenPrivacyMenu();
};
