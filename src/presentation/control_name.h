#pragma once

#include <functional>
#include <string>

#include "platform/scene.h"

// The name a screen reader gives the control on its object, for a control whose label is a
// symbol ("♪", "↻") or that has none (a wave tile). Asked for when it is read, so it follows the
// player's language.
class ControlName : public platform::Component {
  public:
    std::function<std::string()> text;
};
