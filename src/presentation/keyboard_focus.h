#pragma once

#include <array>

#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

// The keyboard's way through a screen: Tab moves the focus to the next control of the screen in
// front (ScreenControls::InFront, in reading order), Shift+Tab to the one before, both wrapping
// round; Return or Space then presses the focused control as a tap would. Nothing is focused
// until the first Tab, and the focus is let go as soon as its control stops taking presses (a
// panel covers it, its screen closes, it is locked), so a screen that opens starts with none.
// A ring of four bars drawn round the focused control shows where it is.
class KeyboardFocus : public platform::Component {
  public:
    // The ring's bars, top, bottom, left and right, on a canvas above every screen; they take
    // no presses. Their object is active only while a control has the focus.
    platform::Ref<platform::SceneObject> ring;
    std::array<platform::Ref<platform::UiRect>, 4> bars;
    // The bars' thickness and their gap to the control, in canvas units.
    float thickness = 8;
    float gap = 6;

    // The control with the focus, or null.
    platform::Component* Focused() const;
    // Whether Return and Space belong to the focused control this frame: a KeyButton with the
    // same keys leaves them alone then.
    static bool TakesKey(platform::Key key);

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    void Move(int step);
    void PlaceRing();

    platform::Ref<platform::Component> focused_;
};
