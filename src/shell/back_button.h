#pragma once

#include "platform/scene.h"

namespace BranticInc {

// An on-screen back button; its press is bound to Rise.
class BackButton : public platform::Component {
  public:
    // A back action at once: the button does not wait for the cooldown, it restarts it.
    void Rise();
};

}  // namespace BranticInc
