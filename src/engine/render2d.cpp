#include "platform/render2d.h"

#include <string>
#include <utility>

#include "platform/engine.h"
#include "platform/errors.h"

namespace platform {

Material::Material(std::shared_ptr<const Shader> shader) {
    if (!shader) {
        throw ArgumentError("A material needs a shader");
    }
    // The name is read first, because the move on the next line leaves the parameter null.
    name_ = shader->Name();
    shader_ = std::move(shader);
}

void Material::SetFloat(std::string_view property, float value) {
    floats_.insert_or_assign(std::string(property), value);
}

// Gives nullopt for a property that was not set on this material, which keeps it apart from one
// set to 0.
std::optional<float> Material::GetFloat(std::string_view property) const {
    auto found = floats_.find(property);
    return found == floats_.end() ? std::nullopt : std::optional(found->second);
}

void Material::SetVector(std::string_view property, Rgba value) {
    vectors_.insert_or_assign(std::string(property), value);
}

std::optional<Rgba> Material::GetVector(std::string_view property) const {
    auto found = vectors_.find(property);
    return found == vectors_.end() ? std::nullopt : std::optional(found->second);
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        throw ArgumentOutOfRangeError("A line cannot have " + std::to_string(count) + " points");
    }
    // Points below the new count keep their values; growing adds default ones at the end.
    points_.resize(static_cast<std::size_t>(count));
}

void LineRenderer::SetPositions(std::span<const Vec3> points) {
    // The count must be set beforehand, as this does not grow the line. Fewer points than the line
    // has are accepted, and the rest keep their old values.
    if (points.size() > points_.size()) {
        throw ArgumentOutOfRangeError("A line of " + std::to_string(points_.size()) +
                                      " points cannot take " + std::to_string(points.size()));
    }
    std::copy(points.begin(), points.end(), points_.begin());
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        throw IndexOutOfRangeError("Point " + std::to_string(index) + " of a line of " +
                                   std::to_string(points_.size()));
    }
    return points_[static_cast<std::size_t>(index)];
}

// With useWorldSpace the stored points are world positions already; otherwise each goes through
// the object's transform, so the result follows the object.
std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) {
        return points_;
    }
    std::vector<Vec3> world;
    world.reserve(points_.size());
    for (const Vec3& point : points_) {
        world.push_back(Object().LocalToWorld(point));
    }
    return world;
}

Camera* Camera::Main() {
    return Engine::Current().FindFirst<Camera>();
}

float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

// Maps pixels to -1..1 across the screen and scales that by the half extents. With size 5 on 1080
// x 1920 the half width is 5 * 0.5625 = 2.8125, so for a camera at the origin pixel (1080, 960)
// gives u = 1, v = 0 and the point (2.8125, 0). The z is the camera's own.
Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const float halfHeight = orthographicSize;
    const float halfWidth = halfHeight * Aspect();
    const Vec3 centre = Object().WorldPosition();
    const float u = screen.x / static_cast<float>(Screen::Width()) * 2 - 1;
    const float v = screen.y / static_cast<float>(Screen::Height()) * 2 - 1;
    return {centre.x + u * halfWidth, centre.y + v * halfHeight, centre.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    return Projection().ToScreen(world);
}

CameraProjection Camera::Projection() const {
    const float halfHeight = orthographicSize;
    return {Object().WorldPosition(), halfHeight * Aspect(), halfHeight,
            static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// The view is orthographic, so all rays run parallel along +z and only their origins differ.
Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return {ScreenToWorldPoint(screen), {0, 0, 1}};
}

namespace {
// The size an engine starts with, until SetSize replaces it.
struct ScreenSize {
    int width = 1080;
    int height = 1920;
};
}  // namespace

namespace Screen {
int Width() {
    return Engine::Current().Local<ScreenSize>().width;
}
int Height() {
    return Engine::Current().Local<ScreenSize>().height;
}
void SetSize(int width, int height) {
    // At least one pixel each way keeps the camera's divisions by width and height away from zero.
    if (width < 1 || height < 1) {
        throw ArgumentOutOfRangeError("A screen of " + std::to_string(width) + " x " +
                                      std::to_string(height) + " pixels");
    }
    Engine::Current().Local<ScreenSize>() = {width, height};
}
}  // namespace Screen

}  // namespace platform
