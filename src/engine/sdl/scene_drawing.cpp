/*
 * Turns the loaded scenes into the shapes of a frame picture. AddScene sets the background from
 * the main camera, has the object trees walked for enabled sprite and line renderers, and adds
 * these in sorted order to one mesh. WorldToOutput carries their positions and lengths from world
 * units to output pixels on the way. The renderers are held by plain pointers between the walk and
 * the drawing, so the scenes must not change meanwhile.
 */
#include "engine/sdl/scene_drawing.h"

#include <algorithm>
#include <vector>

#include "engine/sdl/line_strip.h"
#include "engine/sdl/mesh.h"
#include "engine/sdl/tile_shape.h"
#include "platform/render2d.h"

namespace platform::sdl {

namespace {
// One of the two pointers is set and the other null; AddScene tells sprites from lines by that.
struct Drawable {
    int sortingOrder;
    const SpriteRenderer* sprite;
    const LineRenderer* line;
};

// The enabled sprites and lines of the active objects of the tree, depth first, in one walk.
void CollectTree(const SceneObject& object, std::vector<Drawable>& sprites,
                 std::vector<Drawable>& lines, PictureInputs* inputs) {
    // Returning before the children are reached leaves out the whole subtree, even children that
    // are active themselves.
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) {
            continue;
        }
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
            if (sprite->Enabled()) {
                sprites.push_back({sprite->sortingOrder, sprite, nullptr});
                if (inputs) {
                    inputs->Add(*sprite);
                }
            }
        } else if (const auto* line = dynamic_cast<const LineRenderer*>(component.get())) {
            if (line->Enabled()) {
                lines.push_back({line->sortingOrder, nullptr, line});
                if (inputs) {
                    inputs->Add(*line);
                }
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectTree(object.Child(i), sprites, lines, inputs);
    }
}

// Sprites go straight into the result, while a root's lines wait in a list of their own until its
// tree is walked. Before sorting, a root's lines thus follow all its sprites, even those of deeper
// objects.
std::vector<Drawable> CollectInDrawingOrder(const Engine& engine, PictureInputs* inputs) {
    std::vector<Drawable> drawables;
    std::vector<Drawable> lines;
    for (const Scene* scene : engine.LoadedScenes()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            // Each root's sprites, then its lines.
            lines.clear();
            CollectTree(scene->Root(i), drawables, lines, inputs);
            drawables.insert(drawables.end(), lines.begin(), lines.end());
        }
    }
    // The sort must be stable, as equal orders keep the order gathered above. With a sprite and a
    // line of order 0 in the first root, and a sprite of order 0 and a line of order -1 in the
    // second, the second root's line comes first, then the first root's sprite and line, then the
    // second root's sprite.
    std::stable_sort(drawables.begin(), drawables.end(), [](const Drawable& a, const Drawable& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    return drawables;
}

class WorldToOutput {
  public:
    // The camera sees twice its orthographic size in height, so that size must be above zero. A
    // screen 1920 high with size 5 has 192 screen pixels a unit; at half an output pixel per
    // screen pixel that makes 96.
    WorldToOutput(const Camera& camera, const ScreenMapping& mapping)
        : camera_(camera.Projection()),
          mapping_(mapping),
          pixelsPerUnit_(static_cast<float>(Screen::Height()) / (2 * camera.orthographicSize) *
                         mapping.OutputPerScreen().y) {}

    Vec2 Point(Vec3 world) const { return mapping_.ScreenToOutput(camera_.ToScreen(world)); }
    float Length(float world) const { return world * pixelsPerUnit_; }

  private:
    // Taken once: the camera does not move while the picture is made.
    CameraProjection camera_;
    // Held by reference, so the mapping must outlive this object.
    const ScreenMapping& mapping_;
    // Taken from the vertical scale and used for lengths in either direction.
    float pixelsPerUnit_;
};

void AddSprite(Mesh& mesh, const SpriteRenderer& sprite, const WorldToOutput& toOutput,
               TileCache& tiles) {
    const SceneObject& object = sprite.Object();
    const Vec3 scale = object.WorldScale();
    // Size and world scale are multiplied before the conversion: a size of 2 at scale 1.5 is 3
    // units, or 288 pixels at 96 a unit.
    tiles.Add(mesh, toOutput.Point(object.WorldPosition()),
              {toOutput.Length(sprite.size.x * scale.x), toOutput.Length(sprite.size.y * scale.y)},
              sprite.sprite ? Tinted(sprite.color, sprite.sprite->tint) : sprite.color);
}

void AddLine(Mesh& mesh, const LineRenderer& line, const WorldToOutput& toOutput,
             LineCache& lines) {
    std::vector<Vec2> points;
    for (const Vec3& world : line.WorldPositions()) {
        points.push_back(toOutput.Point(world));
    }
    lines.Add(mesh, points,
              {toOutput.Length(line.startWidth), toOutput.Length(line.endWidth), line.startColor,
               line.endColor});
}
}  // namespace

void AddScene(FramePicture& picture, const Engine& engine, const ScreenMapping& mapping,
              TileCache& tiles, LineCache& lines, PictureInputs* inputs) {
    const Camera* camera = Camera::Main();
    if (camera && inputs) {
        inputs->Add(*camera);
    }
    picture.background = camera ? ToSdlColor(camera->backgroundColor) : SDL_Color{0, 0, 0, 255};
    // The background is opaque whatever alpha the camera's colour has.
    picture.background.a = 255;
    // Also keeps a zero size out of WorldToOutput's division.
    if (!camera || camera->orthographicSize <= 0) {
        return;
    }
    const WorldToOutput toOutput(*camera, mapping);
    // Consecutive shapes share one draw call; the order inside a mesh is the drawing order.
    Mesh& mesh = picture.Shapes();
    for (const Drawable& drawable : CollectInDrawingOrder(engine, inputs)) {
        if (drawable.sprite) {
            AddSprite(mesh, *drawable.sprite, toOutput, tiles);
        } else {
            AddLine(mesh, *drawable.line, toOutput, lines);
        }
    }
}

}  // namespace platform::sdl
