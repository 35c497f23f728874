/*
 * Draws the UI of the loaded scenes into a FramePicture as tiles, rectangles and labels. Collect
 * walks the objects, carrying placement, opacity and input state from parent to child, and lists
 * those under a canvas. AddUi sorts the list by sorting order, and UiPainter then paints it back
 * to front. When PictureInputs are given, the canvases, rectangles, groups and controls read on
 * the way are added to them.
 */
#include "engine/sdl/ui_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/sdl/mesh.h"
#include "engine/sdl/tile_shape.h"
#include "engine/ui_layout.h"
#include "platform/ui.h"

namespace platform::sdl {

namespace {
// How a control that takes no input tints its graphics.
constexpr Rgba kDimmed{0.78f, 0.78f, 0.78f, 0.5f};
// A button or toggle held down: darker, as if pushed in.
constexpr Rgba kPressed{0.72f, 0.72f, 0.72f, 1};
// The plate of a button that has no enabled Image, before its tint.
constexpr Rgba kPlate{0.92f, 0.93f, 0.95f, 1};
constexpr Rgba kSwitchOn{0.36f, 0.78f, 0.56f, 1};
constexpr Rgba kSwitchOff{0.45f, 0.46f, 0.52f, 1};
constexpr Rgba kKnob{1, 1, 1, 1};
// The whole length of a slider; kFill is laid over it up to the handle.
constexpr Rgba kTrack{1, 1, 1, 0.3f};
constexpr Rgba kFill{1, 1, 1, 0.85f};
constexpr Rgba kFieldPlate{0.2f, 0.22f, 0.3f, 1};

// What a parent hands down. Collect takes it by value, so what one child changes does not reach
// its siblings.
struct PathState {
    detail::UiPlacement placement;
    // The placement with every scale on the path at 1, as it is at rest.
    detail::UiFrame resting;
    float alpha = 1;
    bool interactable = true;
};

// One object under a canvas, with its place and state already worked out. The object is borrowed
// and must outlive the list; alpha is the product of the enabled groups' alphas on the path.
struct Item {
    const SceneObject* object;
    int sortingOrder;
    float alpha;
    bool groupsInteractable;
    ScreenRect rect;
    Vec2 unit;
    detail::UiFrame resting;
};

// Passes over disabled components, so a later enabled one of the same type still counts. Null when
// there is none.
template <class T>
const T* FirstEnabled(const SceneObject& object) {
    return object.FindComponent<const T>([](const T& component) { return component.Enabled(); });
}

// Goes depth first and lists a parent before its children, so at the same sorting order a child is
// painted over its parent. An early return drops the whole branch, not just the object.
void Collect(const SceneObject& object, PathState path, std::vector<Item>& items,
             PictureInputs* inputs) {
    // Read before EnterUiObject changes the placement. The object that brings in the canvas takes
    // its resting frame from its own placement; those further down are placed in their parent's
    // resting frame.
    const bool wasUnderCanvas = path.placement.underCanvas;
    if (!detail::EnterUiObject(object, path.placement)) {
        return;
    }
    if (inputs) {
        if (path.placement.canvas) {
            inputs->Add(*path.placement.canvas);
        }
        // Null for a root canvas, which lays out the screen, not its own rectangle.
        if (path.placement.rect) {
            inputs->Add(*path.placement.rect);
        }
    }
    if (wasUnderCanvas) {
        path.resting = detail::PlaceInParent(object, path.placement.rect, path.resting, false);
    } else if (path.placement.underCanvas) {
        path.resting = path.placement.frame;
    }
    // Every enabled group on the object counts.
    object.FindComponent<const CanvasGroup>([&](const CanvasGroup& group) {
        if (group.Enabled()) {
            // Groups of 0.5 and 0.4 on one path leave 0.2.
            path.alpha *= group.alpha;
            // One group that takes no input switches off the whole branch, and no group below can
            // switch it on again.
            path.interactable = path.interactable && group.interactable;
            if (inputs) {
                inputs->Add(group);
            }
        }
        // False keeps the search going to the next group; true would end it at the first.
        return false;
    });
    // A group faded out of sight hides everything under it.
    if (ToSdlColor({1, 1, 1, 1}, path.alpha).a == 0) {
        return;
    }
    // An object outside a canvas is not listed, but its children are still walked, as one of them
    // may bring a canvas.
    if (path.placement.underCanvas) {
        items.push_back({&object, path.placement.sortingOrder, path.alpha, path.interactable,
                         path.placement.frame.rect, path.placement.frame.unit, path.resting});
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Collect(object.Child(i), path, items, inputs);
    }
}

// Paints items in the order given, each over those before it, so they must come sorted.
class UiPainter {
  public:
    UiPainter(FramePicture& picture, const ScreenMapping& mapping, TextCache& text,
              TileCache& tiles, PictureInputs* inputs)
        : picture_(picture), text_(text), tiles_(tiles), mapping_(mapping), inputs_(inputs) {}

    void Paint(const Item& item) {
        const SceneObject& object = *item.object;
        const Button* button = FirstEnabled<Button>(object);
        const Toggle* toggle = FirstEnabled<Toggle>(object);
        const Slider* slider = FirstEnabled<Slider>(object);
        const InputField* field = FirstEnabled<InputField>(object);
        const Image* image = FirstEnabled<Image>(object);
        const Text* label = FirstEnabled<Text>(object);
        Read(button);
        Read(toggle);
        Read(slider);
        Read(field);
        Read(image);
        Read(label);
        // Every control enabled on the object has to accept input, and the groups above it too. A
        // toggle that does not therefore also dims a button beside it.
        const bool takesInput = item.groupsInteractable && (!button || button->interactable) &&
                                (!toggle || toggle->interactable) &&
                                (!slider || slider->interactable) &&
                                (!field || field->interactable);
        // With both on one object, the button is the one compared.
        const bool held = takesInput && (button || toggle) &&
                          UI::HeldControl() == (button ? static_cast<const Component*>(button)
                                                       : static_cast<const Component*>(toggle));
        const Rgba tint = !takesInput ? kDimmed : held ? kPressed : Rgba{1, 1, 1, 1};
        // An Image replaces the stock look of a button, toggle or field, so a toggle with one
        // shows no switch. Sliders, labels and field text are drawn either way, on top.
        if (image) {
            const Rgba sprite = image->sprite ? image->sprite->tint : Rgba{1, 1, 1, 1};
            const Rgba colour = Tinted(Tinted(image->color, sprite), tint);
            const Uint8 alpha = ToSdlColor(colour, item.alpha).a;
            if (alpha > 0 && alpha < SDL_ALPHA_OPAQUE && CoversOutput(item.rect)) {
                // Taken before AddRect, so the image itself falls after the mark. A later cover
                // moves the mark on.
                cover_ = picture_.End();
            }
            AddRect(item.rect, colour, item.alpha);
        } else if (button) {
            tiles_.Add(picture_.Shapes(), Centre(item.rect), Size(item.rect), Tinted(kPlate, tint),
                       0.3f, item.alpha);
        } else if (toggle) {
            AddSwitch(item, toggle->IsOn(), tint);
        } else if (field) {
            tiles_.Add(picture_.Shapes(), Centre(item.rect), Size(item.rect),
                       Tinted(kFieldPlate, tint), 0.2f, item.alpha);
        }
        if (slider) {
            AddSlider(item, *slider, tint);
        }
        if (label) {
            AddText(item, *label);
        }
        if (field) {
            DrawField(item, *field, tint);
        }
    }

    // Where the last translucent Image over the whole output began, if any.
    const std::optional<FramePicture::Mark>& Cover() const { return cover_; }

  private:
    template <class T>
    void Read(const T* component) {
        if (component && inputs_) {
            inputs_->Add(*component);
        }
    }

    Vec2 Centre(const ScreenRect& rect) const { return mapping_.ScreenToOutput(rect.Centre()); }
    // The screen's y runs up and the output's down, so the top left corner pairs the smallest x
    // with the largest y. Edges exactly on the output's own count as covering.
    bool CoversOutput(const ScreenRect& rect) const {
        const Vec2 topLeft = mapping_.ScreenToOutput({rect.min.x, rect.max.y});
        const Vec2 bottomRight = mapping_.ScreenToOutput({rect.max.x, rect.min.y});
        const Vec2i output = mapping_.OutputSize();
        return topLeft.x <= 0 && topLeft.y <= 0 && bottomRight.x >= static_cast<float>(output.x) &&
               bottomRight.y >= static_cast<float>(output.y);
    }
    // A size needs scaling but no flip or offset: 100 by 40 at 2 output pixels per unit is 200 by
    // 80.
    Vec2 Size(const ScreenRect& rect) const {
        const Vec2 scale = mapping_.OutputPerScreen();
        return {rect.Size().x * scale.x, rect.Size().y * scale.y};
    }

    void AddRect(const ScreenRect& rect, Rgba colour, float alpha) {
        const SDL_Color c = ToSdlColor(colour, alpha);
        if (c.a == 0) {
            return;
        }
        const Vec2 topLeft = mapping_.ScreenToOutput({rect.min.x, rect.max.y});
        const Vec2 bottomRight = mapping_.ScreenToOutput({rect.max.x, rect.min.y});
        const Vec2i output = mapping_.OutputSize();
        // An opaque backdrop over the whole screen hides all under it: none of it is drawn.
        if (c.a == 255 && topLeft.x <= 0 && topLeft.y <= 0 &&
            bottomRight.x >= static_cast<float>(output.x) &&
            bottomRight.y >= static_cast<float>(output.y)) {
            // Has to come before the quad is added, or the backdrop would count among what it
            // hides.
            picture_.Cover();
        }
        Mesh& mesh = picture_.Shapes();
        mesh.Quad(mesh.Add(topLeft, c), mesh.Add({bottomRight.x, topLeft.y}, c),
                  mesh.Add(bottomRight, c), mesh.Add({topLeft.x, bottomRight.y}, c));
    }

    void AddSwitch(const Item& item, bool on, Rgba tint) {
        const Vec2 size = Size(item.rect);
        // The largest track of 2 to 1 that fits: 100 by 30 gives 60 by 30, and 40 by 30 gives 40
        // by 20.
        const Vec2 track{std::min(size.x, size.y * 2), std::min(size.y, size.x / 2)};
        const Vec2 centre = Centre(item.rect);
        tiles_.Add(picture_.Shapes(), centre, track, Tinted(on ? kSwitchOn : kSwitchOff, tint), 1,
                   item.alpha);
        const float knob = track.y * 0.8f;
        // How far the knob's centre sits from the middle. A track of 60 by 30 gives 15 with a knob
        // of 24, which leaves 3 pixels of track around the knob's end.
        const float travel = (track.x - track.y) * 0.5f;
        tiles_.Add(picture_.Shapes(), {centre.x + (on ? travel : -travel), centre.y}, {knob, knob},
                   Tinted(kKnob, tint), 1, item.alpha);
    }

    void AddSlider(const Item& item, const Slider& slider, Rgba tint) {
        const Vec2 size = Size(item.rect);
        const Vec2 centre = Centre(item.rect);
        // A slider 40 high gets a track of 8; one 6 high gets 2 rather than 1.2.
        const float thickness = std::max(size.y * 0.2f, 2.0f);
        tiles_.Add(picture_.Shapes(), centre, {size.x, thickness}, Tinted(kTrack, tint), 1,
                   item.alpha);
        const Vec2 handle = mapping_.ScreenToOutput(UI::SliderScreenPoint(slider, slider.Value()));
        const float left = centre.x - size.x * 0.5f;
        // Spans the left edge to the handle: from 100 to 160 it is 60 wide, centred at 130. With
        // the handle at the left edge the width is 0 and no tile is added.
        tiles_.Add(picture_.Shapes(), {(left + handle.x) * 0.5f, centre.y},
                   {handle.x - left, thickness}, Tinted(kFill, tint), 1, item.alpha);
        const float knob = size.y * UI::kSliderKnobShare;
        tiles_.Add(picture_.Shapes(), handle, {knob, knob}, Tinted(kKnob, tint), 1, item.alpha);
    }

    // A label growing or shrinking with its panel is drawn at its resting size, scaled: its
    // text is rendered once, not at every size it passes through.
    void AddText(const Item& item, const Text& label) {
        const Vec2 scale = mapping_.OutputPerScreen();
        const int pixelSize = static_cast<int>(std::lround(label.fontSize * item.unit.y * scale.y));
        const SDL_Color colour = ToSdlColor(label.color, item.alpha);
        if (label.text.empty() || pixelSize < 1 || colour.a == 0) {
            return;
        }
        const int restingSize =
            static_cast<int>(std::lround(label.fontSize * item.resting.unit.y * scale.y));
        // At rest there is nothing to scale. A resting size below 1 also ends here, which keeps a
        // resting unit of 0 out of the division below.
        if (restingSize < 1 || item.unit.y == item.resting.unit.y) {
            const Vec2 size = Size(item.rect);
            picture_.AddLabel({label.text, pixelSize, UI::LabelWrapWidth(size.x, pixelSize), colour,
                               Centre(item.rect)});
            return;
        }
        const Vec2 restingRect = Size(item.resting.rect);
        LabelDraw draw{label.text, restingSize, UI::LabelWrapWidth(restingRect.x, restingSize),
                       colour, Centre(item.rect)};
        // With a font size of 20, one pixel per unit at rest and a panel at half scale, the text
        // is rendered at 20 and drawn at 0.5.
        draw.scale = item.unit.y / item.resting.unit.y;
        picture_.AddLabel(std::move(draw));
    }

    // The text from the left, a fifth of the height in, centred up and down; the caret a thin
    // bar after the characters before it, while the field has the keyboard.
    void DrawField(const Item& item, const InputField& field, Rgba tint) {
        const Vec2 scale = mapping_.OutputPerScreen();
        const int pixelSize = static_cast<int>(std::lround(field.fontSize * item.unit.y * scale.y));
        const Vec2 size = Size(item.rect);
        const Vec2 centre = Centre(item.rect);
        const float left = centre.x - size.x * 0.5f + size.y * 0.2f;
        const Rgba colour = Tinted(field.color, tint);
        const SDL_Color c = ToSdlColor(colour, item.alpha);
        if (!field.Text().empty() && pixelSize >= 1 && c.a != 0) {
            picture_.AddLabel({std::string(field.Text()),
                               pixelSize,
                               0,
                               c,
                               {left, centre.y},
                               LabelDraw::Align::Left});
        }
        if (!field.IsFocused()) {
            return;
        }
        const std::string_view text = field.Text();
        std::size_t bytes = 0;
        // The caret counts characters but the text is UTF-8, so bytes of the form 10xxxxxx, which
        // continue a character, are not counted. In "aéb" with the caret at 2 the loop passes a
        // and the two bytes of é and stops at byte 3. A caret past the last character ends at the
        // text's end.
        for (std::size_t seen = 0; bytes < text.size(); ++bytes) {
            if ((static_cast<unsigned char>(text[bytes]) & 0xC0) != 0x80 &&
                seen++ == field.CaretPosition()) {
                break;
            }
        }
        // Measured unwrapped, as the field's own label is drawn, so the caret lines up with it.
        // With nothing before the caret this is null and the caret stands at the left.
        const TextCache::Label* before = text_.Get(text.substr(0, bytes), pixelSize, 0);
        const float x = left + (before ? static_cast<float>(before->width) : 0.0f);
        const float height = static_cast<float>(pixelSize) * 1.1f;
        // Size 50 gives a bar 3 wide; small sizes stay at 2 so that it can be seen.
        const float width = std::max(2.0f, static_cast<float>(pixelSize) * 0.06f);
        tiles_.Add(picture_.Shapes(), {x + width * 0.5f, centre.y}, {width, height}, colour, 0,
                   item.alpha);
    }

    FramePicture& picture_;
    // For the widths of texts only: the picture draws them.
    TextCache& text_;
    TileCache& tiles_;
    const ScreenMapping& mapping_;
    // Null when no record of the components is wanted.
    PictureInputs* inputs_;
    std::optional<FramePicture::Mark> cover_;
};
}  // namespace

void AddUi(FramePicture& picture, const Engine& engine, const ScreenMapping& mapping,
           TextCache& text, TileCache& tiles, PictureInputs* inputs, FramePicture* under) {
    std::vector<Item> items;
    for (const Scene* scene : engine.LoadedScenes()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            // Each root starts from a fresh path: full opacity, taking input.
            Collect(scene->Root(i), {}, items, inputs);
        }
    }
    // Stable, so items of equal order keep the order of the walk. Otherwise a panel could end up
    // over its own children.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.sortingOrder < b.sortingOrder; });
    UiPainter painter(picture, mapping, text, tiles, inputs);
    for (const Item& item : items) {
        painter.Paint(item);
    }
    // Under an opaque cover nothing below shows, the scene included, and the scene is kept.
    if (under && painter.Cover() && !picture.Covered()) {
        // Waits until every item is painted, as a later image could still move the mark.
        picture.MoveFrontTo(*painter.Cover(), *under);
    }
}

}  // namespace platform::sdl
