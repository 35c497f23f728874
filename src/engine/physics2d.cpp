/*
 * Tests points and rays against axis-aligned boxes in the plane. A collider works out its world
 * centre and size from its object at each call, so a moved object needs no update here. Raycast
 * walks the roots of the loaded scenes, takes the entry distance into each enabled box and keeps
 * the nearest within reach.
 */
#include "platform/physics2d.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/float_text.h"

namespace platform {

Vec2 BoxCollider2D::WorldCentre() const {
    const Vec3 centre = Object().LocalToWorld({offset.x, offset.y, 0});
    return {centre.x, centre.y};
}

Vec2 BoxCollider2D::WorldSize() const {
    const Vec3 scale = Object().WorldScale();
    // A mirrored object has a negative scale; the absolute value keeps the half sizes used in the
    // tests from going negative.
    return {std::abs(size.x * scale.x), std::abs(size.y * scale.y)};
}

bool BoxCollider2D::ContainsPoint(Vec2 world) const {
    const Vec2 centre = WorldCentre();
    const Vec2 half = WorldSize() * 0.5f;
    return std::abs(world.x - centre.x) <= half.x && std::abs(world.y - centre.y) <= half.y;
}

namespace Physics2D {

namespace {
// Where along the unit direction the ray enters the box (0 when it starts inside), or a
// negative number when it misses.
float EntryDistance(const BoxCollider2D& box, Vec2 origin, Vec2 unit) {
    const Vec2 centre = box.WorldCentre();
    const Vec2 half = box.WorldSize() * 0.5f;
    float enter = 0;
    // The ray is in the box where its spans along both axes overlap. Going right from x = -5, a
    // box of half width 1 at the origin gives the span 4 to 6, so the ray enters at 4. From x = 5
    // the span is -6 to -4: enter stays 0, leave becomes -4, and that is a miss.
    float leave = std::numeric_limits<float>::infinity();
    const float origins[2] = {origin.x - centre.x, origin.y - centre.y};
    const float directions[2] = {unit.x, unit.y};
    const float halves[2] = {half.x, half.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Without movement along this axis there is nothing to divide by: the ray stays between
        // the two sides or misses.
        if (directions[axis] == 0) {
            if (std::abs(origins[axis]) > halves[axis]) {
                return -1;
            }
            continue;
        }
        float near = (-halves[axis] - origins[axis]) / directions[axis];
        float far = (halves[axis] - origins[axis]) / directions[axis];
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    return enter <= leave ? enter : -1;
}
}  // namespace

BoxCollider2D* Raycast(Vec2 origin, Vec2 direction, float distance) {
    // Written as a negation so that NaN is refused too.
    if (!(distance >= 0)) {
        throw ArgumentOutOfRangeError("A ray cast cannot reach " + FloatToText(distance) +
                                      " units");
    }
    const float length = std::hypot(direction.x, direction.y);
    // A zero direction stays zero, so the cast then finds only a box that contains the origin, at
    // distance 0.
    const Vec2 unit = length > 0 ? direction * (1 / length) : Vec2{};
    BoxCollider2D* nearest = nullptr;
    float nearestDistance = distance;
    for (const Scene* scene : Engine::Current().LoadedScenes()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            for (BoxCollider2D* box : scene->Root(i).GetComponentsInChildren<BoxCollider2D>()) {
                if (!box->Enabled()) {
                    continue;
                }
                const float at = EntryDistance(*box, origin, unit);
                // Strictly nearer, so that the first in tree order wins a tie.
                if (at >= 0 && at <= distance && (!nearest || at < nearestDistance)) {
                    nearest = box;
                    nearestDistance = at;
                }
            }
        }
    }
    return nearest;
}

}  // namespace Physics2D

}  // namespace platform
