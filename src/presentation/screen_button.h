#pragma once

#include "platform/event.h"
#include "platform/scene.h"

// A tappable scene object: it also carries a BoxCollider2D, and the scene's ScreenEventsSystem
// raises onClick when a press lands on that collider while the button is interactable. The
// component's own enabled switch is not consulted.
class ScreenButton : public platform::Component {
  public:
    platform::ActionList<> onClick;
    // Raised instead of onClick for a press on the button while it is not interactable, so the
    // player can be told the tap was refused.
    platform::ActionList<> onRefused;

    bool Interactable() const { return _interactable; }
    // Only gates taps; it changes nothing else.
    void SetInteractable(bool value) { _interactable = value; }
    // Raises onClick whatever Interactable says: for bindings, not for taps.
    void OnClick() { onClick.Raise(); }
    // What a press that reaches the button does, from a finger or a key: onClick while it is
    // interactable, onRefused otherwise.
    void Press() {
        if (_interactable) {
            onClick.Raise();
        } else {
            onRefused.Raise();
        }
    }

  private:
    bool _interactable = true;
};
