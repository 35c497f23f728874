#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/event.h"
#include "platform/input.h"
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
    // For backdrops: the rectangle is the whole screen, the bars beside the layout included,
    // whatever the anchor, position and size say.
    bool fillScreen = false;
};

class Image : public Component {
  public:
    std::shared_ptr<const Sprite> sprite;
    Rgba color{1, 1, 1, 1};
    // Whether the image takes pointer hits, so that presses on it do not reach the scene.
    bool raycastTarget = true;
};

// A label, drawn centred in its rectangle and wrapped at word breaks to keep kMarginShare of its
// pixel size clear at each side.
class Text : public Component {
  public:
    static constexpr float kMarginShare = 0.3f;

    std::string text;
    float fontSize = 36;
    Rgba color{1, 1, 1, 1};
    // Whether the label takes pointer hits, as an image does.
    bool raycastTarget = true;
};

// An on/off control. Changing the state through SetIsOn raises onValueChanged with the new state.
class Toggle : public Component {
  public:
    bool interactable = true;
    ActionList<bool> onValueChanged;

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

// A push button. A press and a release over the same button raise onClick on the release, if
// the button is interactable then; sliding off before the release cancels the click.
class Button : public Component {
  public:
    bool interactable = true;
    ActionList<> onClick;
};

// A horizontal value control: its rectangle runs from minValue at the left edge to maxValue at
// the right. A press on it sets the value under the pointer, and the value follows the pointer
// until the release.
class Slider : public Component {
  public:
    float minValue = 0;
    float maxValue = 1;
    // Values are rounded to whole numbers, halves to even.
    bool wholeNumbers = false;
    bool interactable = true;
    ActionList<float> onValueChanged;

    float Value() const { return value_; }
    // Clamps into [minValue, maxValue], rounds when wholeNumbers, and raises onValueChanged when
    // the value changes. Throws ArgumentError for NaN.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // What SetValue would store for the value.
    float ClampValue(float value) const;

  private:
    float value_ = 0;
};

// A one-line text field. A press on it (with the release anywhere) gives it the keyboard, the
// caret after the last character; a press anywhere else, Return or Escape ends the editing and
// raises onEndEdit with the text. While it has the keyboard it takes all typed input and claims
// every key of the frame (Input::ClaimKeyboard), so Backspace there edits and is not the back
// key: text goes in at the caret, Backspace and Delete remove the character before or after it,
// the left and right arrows move the caret. The text is UTF-8 and the caret counts characters,
// not bytes; control characters and broken UTF-8 in typed text are dropped. A field that stops
// being active, enabled or interactable loses the keyboard without raising onEndEdit.
// A one-line text field. It takes printable characters only: control characters, invisible
// ones (zero-width spaces, direction overrides, the byte order mark, ...) and broken UTF-8 are
// dropped from typed and set text alike.
class InputField : public Component {
  public:
    bool interactable = true;
    // The most characters it holds; more typed or set are cut off. 0: no limit.
    std::size_t characterLimit = 0;
    float fontSize = 36;
    Rgba color{1, 1, 1, 1};
    // Raised with the text after every edit.
    ActionList<std::string> onValueChanged;
    ActionList<std::string> onEndEdit;

    const std::string& Text() const { return text_; }
    // Replaces the text, caret after it; raises nothing.
    void SetTextWithoutNotify(std::string text);
    // The caret, in characters from the start.
    std::size_t CaretPosition() const { return caret_; }
    bool IsFocused() const;
    // Takes the keyboard, as a press on it does, or gives it up, as Return does.
    void ActivateInputField();
    void DeactivateInputField();

    // One piece of typed input, as the field takes it while focused.
    void Type(const TypedInput& input);

  protected:
    void OnDisable() override;

  private:
    std::string text_;
    std::size_t caret_ = 0;
};

// Settings for everything under its object, itself included. Nested groups combine: any group
// that is not interactable, or does not block ray casts, decides for all below it.
class CanvasGroup : public Component {
  public:
    // Multiplies the alpha of everything drawn below it.
    float alpha = 1;
    // False: the controls below take no clicks, toggles or drags.
    bool interactable = true;
    // False: nothing below takes pointer hits, so presses go through to what lies beneath.
    bool blocksRaycasts = true;
};

// A rectangle in screen pixels, origin bottom left, y up.
struct ScreenRect {
    Vec2 min;
    Vec2 max;

    Vec2 Centre() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
    // Edges included, so that a slider's ends can be pressed.
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

namespace UI {
// The width, in pixels, a label of `pixelSize` in a rectangle `width` pixels wide wraps at.
inline int LabelWrapWidth(float width, int pixelSize) {
    const float wrap = width - 2 * Text::kMarginShare * static_cast<float>(pixelSize);
    return wrap >= 1 ? static_cast<int>(wrap + 0.5f) : 1;
}
}  // namespace UI

// Layout and hit testing. A root canvas (one with no canvas above it) lays out LayoutSize()
// canvas units, scaled uniformly to fit the screen and centred, with bars at the sides or the
// top and bottom; its own UiRect, if any, is not used. Below it every object with a UiRect is
// centred at its anchor point in its parent's rectangle plus its anchoredPosition; its scale
// (x, y) scales its rectangle and everything below it. An object without a UiRect, a nested
// canvas's included, takes its parent's rectangle.
namespace UI {

// The logical layout: a portrait phone screen.
inline constexpr Vec2 kLayoutSize{1080, 1920};
// The same phone turned: a screen at least kLandscapeShare times as wide as it is tall (a tablet,
// a phone on its side, a desktop window) lays out this instead, so the width is used.
inline constexpr Vec2 kLandscapeLayoutSize{kLayoutSize.y, kLayoutSize.x};
inline constexpr float kLandscapeShare = 1.2f;

// Whether a screen of this size takes the landscape layout.
bool IsLandscape(Vec2 screen);
// The layout a screen of this size takes: kLandscapeLayoutSize or kLayoutSize.
Vec2 LayoutSizeFor(Vec2 screen);
// The same for the screen now (Screen::Width, Screen::Height).
bool Landscape();
Vec2 LayoutSize();

// The input field that has the keyboard, or null.
InputField* FocusedInputField();

// The object's rectangle on the screen now, or none when it lies under no canvas.
std::optional<ScreenRect> ScreenRectOf(const SceneObject& object);

// Every object at the screen point that takes hits, each once, topmost first: by the sorting
// order of its nearest canvas, then later in tree order first. A control takes hits over its
// rectangle at its resting size (its own scale left out, so a button growing in takes a tap on
// where it is going to be), a slider also over its knob at both ends. An object takes hits with an
// enabled Image or Text whose raycastTarget is set, or an enabled Button, Toggle, Slider or
// InputField, while it is active, every canvas above it is enabled and no CanvasGroup on or above
// it has blocksRaycasts false.
std::vector<SceneObject*> RaycastAll(Vec2 screenPoint);

// The enabled control a press at the screen point lands on: the nearest Button, Toggle, Slider
// or InputField at or above the topmost hit, as a press on a button's label is a press on the
// button; null when none.
Component* ControlAt(Vec2 screenPoint);

// Whether the control takes presses now: its own interactable flag and every enabled CanvasGroup
// on or above it allow it.
bool Interactable(const Component& control);

// What a click on the control does, wherever it came from: a button raises onClick, a toggle
// flips, an input field takes the keyboard; a slider does nothing. It asks nothing first.
void Press(Component& control);

// Whether a press at the middle of the control would land on it and it takes presses now. A key
// that acts for a control asks this, so keys reach only what a finger could: nothing under a
// panel, nothing still hidden.
bool Reachable(const Component& control);

// The root object of the screen in front: the topmost object that lies over the whole screen
// (a fillScreen rectangle) and takes hits, such as a panel's cover, belongs to it. Null when no
// such cover is up, so the scene and its own UI are in front.
SceneObject* ScreenInFront();
// Whether the object belongs to the screen in front: it lies under that screen's root, or no
// screen is in front. A back request goes only to a receiver in front.
bool InFront(const SceneObject& object);

// Whether this frame's press of the primary pointer landed on the UI, as it stood when the press
// came: a tap (press and release in one frame) on a button that closes its panel belonged to
// the panel, and is no press on what lay under it.
bool PressLandedOnUi();

// The button or toggle a press of the primary pointer took and still holds while the pointer is
// over it, so it can be drawn pressed; none otherwise. Sliders follow their drag instead.
const Component* HeldControl();

// A slider's knob is a square this share of the slider's height, centred on the value's point;
// the slider takes presses on the knob past both of its ends.
inline constexpr float kSliderKnobShare = 0.8f;

// The slider's geometry: the value at a screen point (clamped and rounded as SetValue does),
// and the point at the middle height of the slider where a value sits.
float SliderValueAt(const Slider& slider, Vec2 screenPoint);
Vec2 SliderScreenPoint(const Slider& slider, float value);

}  // namespace UI

}  // namespace platform
