#pragma once

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/mesh.h"
#include "engine/sdl/text_cache.h"
#include "platform/math.h"

namespace platform::sdl {

// A label as the picture holds it: rendered by the text cache when the picture is drawn, tinted
// with `colour`, centred up and down on `at` (output pixels), and across on it or from it on.
struct LabelDraw {
    enum class Align { Centre, Left };

    std::string text;
    int pixelSize;
    int wrapWidth;
    SDL_Color colour;
    Vec2 at;
    Align align = Align::Centre;
    // Drawn this many times its rendered size.
    float scale = 1;

    bool operator==(const LabelDraw& other) const;
};

// One frame as the backend draws it, built from the engine's state before anything is drawn: a
// picture equal to the one on screen need not be drawn again.
class FramePicture {
  public:
    SDL_Color background{0, 0, 0, 255};
    // Off for a picture drawn over what the output holds (the UI over the screen effects).
    bool clear = true;

    // Room for the shapes of `like` in the first layer.
    void Reserve(const FramePicture& like);
    // Where shapes go: above everything added so far.
    Mesh& Shapes();
    void AddLabel(LabelDraw label);
    // For an opaque shape over the whole output, before it is added: what was added so far is
    // hidden, so it is dropped, and the picture is covered (a picture drawn before it, such as the
    // scene under the UI, does not show either).
    void Cover();
    bool Covered() const { return covered_; }

    // Clears the output to the background, when asked to, and draws the shapes and labels in
    // order. With an `area`, the caller has clipped the drawing to it, and only that area is
    // filled with the background. `ownPixels`, the pixels the renderer draws into, let large
    // translucent rectangles be blended here (Mesh::Draw). From `firstLayer` on, over an output
    // that holds the layers before it as drawn, neither cleared nor filled. Returns how many
    // triangles it drew.
    std::size_t Draw(SDL_Renderer* renderer, TextCache& text, const SDL_Rect* area = nullptr,
                     SDL_Surface* ownPixels = nullptr, std::size_t firstLayer = 0) const;

    // Appends to `key` everything that decides the pixels Draw gives `area`: the area, the
    // background when cleared, and in order the triangles and labels drawn there. Two pictures
    // that append the same bytes draw the same pixels in that area.
    void AddAreaKey(const SDL_Rect& area, TextCache& text, std::string& key) const;

    bool operator==(const FramePicture& other) const;

    // How many layers `before` has, when this picture is `before` with layers added over it.
    std::optional<std::size_t> Extends(const FramePicture& before) const;

    // A place in the picture: what was added before it.
    struct Mark {
        std::size_t layers = 0;
        std::size_t vertices = 0;
        std::size_t indices = 0;
    };
    // Where the shapes added next go.
    Mark End() const;
    // Moves what was added before `mark` to the end of `under`, in order; this picture keeps the
    // rest.
    void MoveFrontTo(const Mark& mark, FramePicture& under);

    // The rectangle of an output of `outputSize` pixels that holds every pixel drawn differently
    // from `before`: the triangles and labels that differ between the two, with a pixel round
    // them. The whole output when the background or the layers differ; none when nothing does.
    // `text` gives the labels' sizes.
    std::optional<SDL_Rect> ChangedArea(const FramePicture& before, TextCache& text,
                                        Vec2i outputSize) const;

  private:
    // Shapes first, then the labels over them.
    struct Layer {
        Mesh shapes;
        std::vector<LabelDraw> labels;
    };
    std::vector<Layer> layers_;
    bool covered_ = false;
};

}  // namespace platform::sdl
