#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/screen_mapping.h"
#include "platform/engine.h"
#include "platform/render2d.h"
#include "platform/ui.h"

namespace platform::sdl {

// What a frame's picture was made from: the engine's count of tree changes, the screen and its
// mapping, the control held down, and the values of every component the picture read (its
// fields, a line's points, a sprite's tint, a field's text and caret). A picture made again
// while all of them stay is the same picture, so a frame that finds them the same need not make
// one: the components are compared value by value, as nothing marks a change to their fields.
//
//     inputs.Begin(engine, mapping);
//     AddScene(picture, ..., &inputs);   // each component read is added
//     ...
//     if (inputs.Same(engine, mapping)) { /* the picture made would be the same */ }
class PictureInputs {
  public:
    // Forgets what the last picture read, for a picture made of the engine now.
    void Begin(const Engine& engine, const ScreenMapping& mapping);

    void Add(const Camera& camera);
    void Add(const SpriteRenderer& sprite);
    void Add(const LineRenderer& line);
    void Add(const Canvas& canvas);
    void Add(const UiRect& rect);
    void Add(const CanvasGroup& group);
    void Add(const Image& image);
    void Add(const Text& text);
    void Add(const Button& button);
    void Add(const Toggle& toggle);
    void Add(const Slider& slider);
    void Add(const InputField& field);

    // Whether nothing the picture read has changed since Begin. False before any Begin. The
    // components added must still be there: the tree-change count is compared first, and a
    // component is destroyed only with a change of it.
    bool Same(const Engine& engine, const ScreenMapping& mapping) const;

  private:
    using Write = void (*)(const Component& component, std::string& values);
    struct Read {
        const Component* component;
        Write write;
    };
    // The values outside the components.
    void WriteSurroundings(const Engine& engine, const ScreenMapping& mapping,
                           std::string& values) const;
    template <class T>
    void AddRead(const T& component);

    bool begun_ = false;
    std::vector<Read> reads_;
    // Every value read, in order, as bytes.
    std::string values_;
    // Where Same writes the values now, kept for its room.
    mutable std::string now_;
};

}  // namespace platform::sdl
