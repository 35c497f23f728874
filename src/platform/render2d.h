#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/color.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/shader.h"
#include "platform/sprite.h"

// 2-D rendering data: what a backend draws in the play area. The headless backend draws nothing,
// so tests read the state back.
namespace platform {

// A shader's parameters by name. Materials are data assets, shared by the renderers that use them.
class Material : public Asset {
  public:
    explicit Material(std::string name) : name_(std::move(name)) {}
    // A material drawn through the shader, named after it. Throws ArgumentError on null.
    explicit Material(std::shared_ptr<const Shader> shader);

    const std::string& Name() const { return name_; }
    // Null for a material made from a name only.
    const std::shared_ptr<const Shader>& GetShader() const { return shader_; }
    void SetFloat(std::string_view property, float value);
    // None when the property was never set.
    std::optional<float> GetFloat(std::string_view property) const;
    void SetVector(std::string_view property, Rgba value);
    std::optional<Rgba> GetVector(std::string_view property) const;
    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
    const std::map<std::string, Rgba, std::less<>>& Vectors() const { return vectors_; }

  private:
    std::string name_;
    std::shared_ptr<const Shader> shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Rgba, std::less<>> vectors_;
};

// A picture drawn in the play area, centred on its object, `size` world units before the
// object's scale. Switched off (SetEnabled(false)) it is not drawn.
class SpriteRenderer : public Component {
  public:
    std::shared_ptr<const Sprite> sprite;
    Rgba color{1, 1, 1, 1};
    Vec2 size{1, 1};
    // Higher orders draw on top.
    int sortingOrder = 0;
};

// One connected line through ordered points, with a width and colour blended from start to end.
class LineRenderer : public Component {
  public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Rgba startColor{1, 1, 1, 1};
    Rgba endColor{1, 1, 1, 1};
    // False: the points are in the local space of the line's object, so moving and scaling the
    // object moves and scales the line.
    bool useWorldSpace = false;
    int sortingOrder = 0;
    std::shared_ptr<Material> material;

    int PositionCount() const { return static_cast<int>(points_.size()); }
    // Grows with points at the origin, or drops points from the end.
    void SetPositionCount(int count);
    // Sets the first points; throws ArgumentOutOfRangeError for more points than the count.
    void SetPositions(std::span<const Vec3> points);
    Vec3 GetPosition(int index) const;
    const std::vector<Vec3>& Positions() const { return points_; }
    // The points in world space, as drawn.
    std::vector<Vec3> WorldPositions() const;

  private:
    std::vector<Vec3> points_;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;
};

// How a camera maps world points to screen pixels, taken once for the many points of a frame.
struct CameraProjection {
    Vec3 centre;
    float halfWidth;
    float halfHeight;
    float screenWidth;
    float screenHeight;

    Vec2 ToScreen(Vec3 world) const {
        const float u = (world.x - centre.x) / halfWidth;
        const float v = (world.y - centre.y) / halfHeight;
        return {(u + 1) * 0.5f * screenWidth, (v + 1) * 0.5f * screenHeight};
    }
};

// An orthographic camera looking along +z, centred on its object. The main camera is the first
// active, enabled one of the loaded scenes.
class Camera : public Component {
  public:
    // Half the visible height, in world units.
    float orthographicSize = 5;
    Rgba backgroundColor{0, 0, 0, 1};

    static Camera* Main();

    // Width over height of the screen it draws to.
    float Aspect() const;
    // Screen pixels (origin bottom left, y up) to the world point on the camera's plane.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // As the camera is now, for WorldToScreenPoint of many points.
    CameraProjection Projection() const;
    Ray ScreenPointToRay(Vec2 screen) const;
};

// The size of the screen (or window) in pixels. The headless screen is a portrait phone,
// 1080 × 1920, until a backend or a test sets another.
namespace Screen {
int Width();
int Height();
void SetSize(int width, int height);
}  // namespace Screen

}  // namespace platform
