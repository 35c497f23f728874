#pragma once

#include <memory>
#include <string>

#include "platform/color.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/sprite.h"

// The UI toolkit: components on scene objects under a canvas. They hold what a backend draws;
// the headless backend draws nothing, so tests read the state back.
namespace platform {

// The root of a UI tree. Nothing under a disabled canvas is drawn or takes input.
class Canvas : public Component {
  public:
    // Canvases with a higher order draw on top and take input first.
    int sortingOrder = 0;
};

// The rectangle of a UI element: its offset from the anchor point of its parent rectangle, in
// canvas units, and its size.
class UiRect : public Component {
  public:
    Vec2 anchoredPosition;
    Vec2 size{100, 100};
    // Where in the parent rectangle the anchor sits, (0, 0) bottom left to (1, 1) top right.
    Vec2 anchor{0.5f, 0.5f};
};

class Image : public Component {
  public:
    std::shared_ptr<const Sprite> sprite;
    Rgba color{1, 1, 1, 1};
    // Whether the image takes pointer hits, so that presses on it do not reach the scene.
    bool raycastTarget = true;
};

class Text : public Component {
  public:
    std::string text;
    float fontSize = 36;
    Rgba color{1, 1, 1, 1};
};

// An on/off control. Changing the state through SetIsOn raises onValueChanged with the new state.
class Toggle : public Component {
  public:
    bool interactable = true;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) {
        if (on != isOn_) {
            isOn_ = on;
            onValueChanged.Raise(on);
        }
    }
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  private:
    bool isOn_ = true;
};

}  // namespace platform
