#pragma once

#include <vector>

#include "platform/object.h"
#include "platform/scene.h"
#include "shell/back_callback.h"

namespace BranticInc {

// The app-wide back dispatcher: Backspace or a back button goes to the receiver registered
// last among those on the screen in front (UI::InFront): a back request never reaches what
// lies under a panel or an ad, and does nothing on a screen without a receiver. After every back
// action the key is ignored for a cooldown; presses then are dropped.
class BackManager : public platform::Component {
  public:
    // Quiet seconds after each back action.
    static constexpr float cooldown = 0.2f;

    BackManager() { callbacks.reserve(10); }

    // Appends the receiver unless it is listed already. Throws ArgumentError for a receiver
    // that is no component.
    void Register(IBackCallback& callback);
    // Removes the receiver; nothing happens when it is not listed.
    void Unregister(IBackCallback& callback);
    // One back action now, whatever the cooldown: the last receiver in front gets it, and the
    // cooldown starts again.
    void Rise();

  protected:
    void OnUpdate() override;

  private:
    struct Entry {
        // Null once the receiver is destroyed.
        platform::Ref<platform::Component> owner;
        IBackCallback* callback;
    };

    // The receiver registered last among the live ones on the screen in front, dropping
    // destroyed ones; null when there is none.
    IBackCallback* LastInFront();

    std::vector<Entry> callbacks;
    // Seconds before the key counts again; may go below 0.
    float time = 0;
};

}  // namespace BranticInc
