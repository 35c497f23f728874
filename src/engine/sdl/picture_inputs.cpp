/*
 * Records the values behind a picture as one string of bytes, and later tells whether they are
 * still the same. Begin starts the string with the surroundings, and each Add appends a
 * component's values and remembers the component with the function that wrote them. Same writes a
 * second string from the live objects in the same order and compares the two. Both strings come
 * from the same WriteValues overloads, so equal inputs give equal bytes.
 */
#include "engine/sdl/picture_inputs.h"

#include <cstdint>

#include "engine/sdl/value_bytes.h"

namespace platform::sdl {

namespace {
// Which object, not what it holds.
void PutIdentity(std::string& values, const void* object) {
    // Only the address goes in, so a change inside the object does not show here; whatever matters
    // of its contents has to be written separately, as PutSprite does with the tint.
    AppendBytes(values, reinterpret_cast<std::uintptr_t>(object));
}

void PutText(std::string& values, const std::string& text) {
    // The length marks where the text ends, so that its bytes cannot be confused with those of the
    // values after it.
    AppendBytes(values, text.size());
    values.append(text);
}

void PutSprite(std::string& values, const std::shared_ptr<const Sprite>& sprite) {
    PutIdentity(values, sprite.get());
    // Without a sprite the record is just the null address. A real sprite never has that address,
    // so the shorter record cannot pass for one with a tint.
    if (sprite) {
        AppendBytes(values, sprite->tint);
    }
}

// One overload for each component type that can be added. A field left out of its overload can
// change without Same noticing, so a field that starts to affect the picture has to be written
// here too.
void WriteValues(const Camera& camera, std::string& values) {
    AppendBytes(values, camera.orthographicSize);
    AppendBytes(values, camera.backgroundColor);
}

void WriteValues(const SpriteRenderer& sprite, std::string& values) {
    PutSprite(values, sprite.sprite);
    AppendBytes(values, sprite.color);
    AppendBytes(values, sprite.size);
    AppendBytes(values, sprite.sortingOrder);
}

void WriteValues(const LineRenderer& line, std::string& values) {
    AppendBytes(values, line.startWidth);
    AppendBytes(values, line.endWidth);
    AppendBytes(values, line.startColor);
    AppendBytes(values, line.endColor);
    AppendBytes(values, line.useWorldSpace);
    AppendBytes(values, line.sortingOrder);
    const std::vector<Vec3>& points = line.Positions();
    // The count goes ahead of the points because their number varies; a line with no points adds
    // the count alone.
    AppendBytes(values, points.size());
    values.append(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(Vec3));
}

void WriteValues(const Canvas& canvas, std::string& values) {
    AppendBytes(values, canvas.sortingOrder);
}

void WriteValues(const UiRect& rect, std::string& values) {
    AppendBytes(values, rect.anchoredPosition);
    AppendBytes(values, rect.size);
    AppendBytes(values, rect.anchor);
    AppendBytes(values, rect.fillScreen);
}

void WriteValues(const CanvasGroup& group, std::string& values) {
    AppendBytes(values, group.alpha);
    AppendBytes(values, group.interactable);
}

void WriteValues(const Image& image, std::string& values) {
    PutSprite(values, image.sprite);
    AppendBytes(values, image.color);
}

void WriteValues(const Text& text, std::string& values) {
    PutText(values, text.text);
    AppendBytes(values, text.fontSize);
    AppendBytes(values, text.color);
}

void WriteValues(const Button& button, std::string& values) {
    AppendBytes(values, button.interactable);
}

void WriteValues(const Toggle& toggle, std::string& values) {
    AppendBytes(values, toggle.interactable);
    AppendBytes(values, toggle.IsOn());
}

void WriteValues(const Slider& slider, std::string& values) {
    AppendBytes(values, slider.minValue);
    AppendBytes(values, slider.maxValue);
    AppendBytes(values, slider.interactable);
    AppendBytes(values, slider.Value());
}

void WriteValues(const InputField& field, std::string& values) {
    AppendBytes(values, field.interactable);
    AppendBytes(values, field.fontSize);
    AppendBytes(values, field.color);
    PutText(values, field.Text());
    AppendBytes(values, field.CaretPosition());
    AppendBytes(values, field.IsFocused());
}
}  // namespace

void PictureInputs::Begin(const Engine& engine, const ScreenMapping& mapping) {
    begun_ = true;
    // The reads and their bytes are cleared together, as Same relies on both describing the same
    // components in the same order.
    reads_.clear();
    values_.clear();
    WriteSurroundings(engine, mapping, values_);
}

void PictureInputs::WriteSurroundings(const Engine& engine, const ScreenMapping& mapping,
                                      std::string& values) const {
    // These values have to stay at the front of the string: Same checks them before it follows any
    // component pointer.
    AppendBytes(values, engine.SceneChanges());
    AppendBytes(values, mapping.WindowSize());
    AppendBytes(values, mapping.OutputSize());
    AppendBytes(values, Vec2i{Screen::Width(), Screen::Height()});
    PutIdentity(values, UI::HeldControl());
}

// T is known only here, so the lambda carries it into a plain function pointer. Its cast back from
// Component is right because it is stored beside the address of a T. The component is not owned or
// copied, only pointed to.
template <class T>
void PictureInputs::AddRead(const T& component) {
    reads_.push_back({&component, [](const Component& read, std::string& values) {
                          WriteValues(static_cast<const T&>(read), values);
                      }});
    // The values are taken now, so a change made to the component later, even before the picture
    // is finished, counts as a difference.
    WriteValues(component, values_);
}

// The overloads of Add only choose T, and through it the matching WriteValues.
void PictureInputs::Add(const Camera& camera) {
    AddRead(camera);
}
void PictureInputs::Add(const SpriteRenderer& sprite) {
    AddRead(sprite);
}
void PictureInputs::Add(const LineRenderer& line) {
    AddRead(line);
}
void PictureInputs::Add(const Canvas& canvas) {
    AddRead(canvas);
}
void PictureInputs::Add(const UiRect& rect) {
    AddRead(rect);
}
void PictureInputs::Add(const CanvasGroup& group) {
    AddRead(group);
}
void PictureInputs::Add(const Image& image) {
    AddRead(image);
}
void PictureInputs::Add(const Text& text) {
    AddRead(text);
}
void PictureInputs::Add(const Button& button) {
    AddRead(button);
}
void PictureInputs::Add(const Toggle& toggle) {
    AddRead(toggle);
}
void PictureInputs::Add(const Slider& slider) {
    AddRead(slider);
}
void PictureInputs::Add(const InputField& field) {
    AddRead(field);
}

bool PictureInputs::Same(const Engine& engine, const ScreenMapping& mapping) const {
    if (!begun_) {
        return false;
    }
    // now_ is written although the method is const, so two threads must not call Same on one
    // object at once.
    now_.clear();
    // At this point now_ holds the surroundings alone. They contain no text or list, so they have
    // the same size as at Begin and line up with the start of values_.
    WriteSurroundings(engine, mapping, now_);
    // The count first: with it changed, a component read may be gone.
    if (now_.compare(0, now_.size(), values_, 0, now_.size()) != 0) {
        return false;
    }
    // The order of adding is kept, so each component's bytes land where they did in values_ as
    // long as nothing has changed.
    for (const Read& read : reads_) {
        read.write(*read.component, now_);
    }
    // Strings of different length are unequal too, as when a text has grown or a line has gained a
    // point.
    return now_ == values_;
}

}  // namespace platform::sdl
