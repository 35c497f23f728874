#include "engine/sdl/picture_inputs.h"

#include <cstdint>
#include <type_traits>

namespace platform::sdl {

namespace {
template <class T>
void Put(std::string& values, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    values.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Which object, not what it holds.
void PutIdentity(std::string& values, const void* object) {
    Put(values, reinterpret_cast<std::uintptr_t>(object));
}

void PutText(std::string& values, const std::string& text) {
    Put(values, text.size());
    values.append(text);
}

void PutSprite(std::string& values, const std::shared_ptr<const Sprite>& sprite) {
    PutIdentity(values, sprite.get());
    if (sprite) {
        Put(values, sprite->tint);
    }
}

void WriteValues(const Camera& camera, std::string& values) {
    Put(values, camera.orthographicSize);
    Put(values, camera.backgroundColor);
}

void WriteValues(const SpriteRenderer& sprite, std::string& values) {
    PutSprite(values, sprite.sprite);
    Put(values, sprite.color);
    Put(values, sprite.size);
    Put(values, sprite.sortingOrder);
}

void WriteValues(const LineRenderer& line, std::string& values) {
    Put(values, line.startWidth);
    Put(values, line.endWidth);
    Put(values, line.startColor);
    Put(values, line.endColor);
    Put(values, line.useWorldSpace);
    Put(values, line.sortingOrder);
    const std::vector<Vec3>& points = line.Positions();
    Put(values, points.size());
    values.append(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(Vec3));
}

void WriteValues(const Canvas& canvas, std::string& values) {
    Put(values, canvas.sortingOrder);
}

void WriteValues(const UiRect& rect, std::string& values) {
    Put(values, rect.anchoredPosition);
    Put(values, rect.size);
    Put(values, rect.anchor);
    Put(values, rect.fillScreen);
}

void WriteValues(const CanvasGroup& group, std::string& values) {
    Put(values, group.alpha);
    Put(values, group.interactable);
}

void WriteValues(const Image& image, std::string& values) {
    PutSprite(values, image.sprite);
    Put(values, image.color);
}

void WriteValues(const Text& text, std::string& values) {
    PutText(values, text.text);
    Put(values, text.fontSize);
    Put(values, text.color);
}

void WriteValues(const Button& button, std::string& values) {
    Put(values, button.interactable);
}

void WriteValues(const Toggle& toggle, std::string& values) {
    Put(values, toggle.interactable);
    Put(values, toggle.IsOn());
}

void WriteValues(const Slider& slider, std::string& values) {
    Put(values, slider.minValue);
    Put(values, slider.maxValue);
    Put(values, slider.interactable);
    Put(values, slider.Value());
}

void WriteValues(const InputField& field, std::string& values) {
    Put(values, field.interactable);
    Put(values, field.fontSize);
    Put(values, field.color);
    PutText(values, field.Text());
    Put(values, field.CaretPosition());
    Put(values, field.IsFocused());
}
}  // namespace

void PictureInputs::Begin(const Engine& engine, const ScreenMapping& mapping) {
    begun_ = true;
    reads_.clear();
    values_.clear();
    WriteSurroundings(engine, mapping, values_);
}

void PictureInputs::WriteSurroundings(const Engine& engine, const ScreenMapping& mapping,
                                      std::string& values) const {
    Put(values, engine.SceneChanges());
    Put(values, mapping.WindowSize());
    Put(values, mapping.OutputSize());
    Put(values, Vec2i{Screen::Width(), Screen::Height()});
    PutIdentity(values, UI::HeldControl());
}

template <class T>
void PictureInputs::AddRead(const T& component) {
    reads_.push_back({&component, [](const Component& read, std::string& values) {
                          WriteValues(static_cast<const T&>(read), values);
                      }});
    WriteValues(component, values_);
}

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
    now_.clear();
    WriteSurroundings(engine, mapping, now_);
    // The count first: with it changed, a component read may be gone.
    if (now_.compare(0, now_.size(), values_, 0, now_.size()) != 0) {
        return false;
    }
    for (const Read& read : reads_) {
        read.write(*read.component, now_);
    }
    return now_ == values_;
}

}  // namespace platform::sdl
