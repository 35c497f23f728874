#pragma once

#include <limits>

#include "platform/math.h"
#include "platform/scene.h"

// 2-D physics queries over the colliders of the loaded scenes. Nothing moves: the colliders
// only answer ray casts.
namespace platform {

// An axis-aligned box in the object's space: centred on `offset`, `size` wide and high, both
// taken through the object's world position and scale. Switched off, it is not hit.
class BoxCollider2D : public Component {
  public:
    Vec2 size{1, 1};
    Vec2 offset;

    // The box in world space.
    Vec2 WorldCentre() const;
    Vec2 WorldSize() const;
    // Edges included.
    bool ContainsPoint(Vec2 world) const;
};

namespace Physics2D {

// The enabled collider on an active object that the ray from `origin` along `direction` meets
// first within `distance` world units; a ray that starts inside a box meets it at once. A zero
// direction reports a collider that contains the origin. Ties go to the first in scene tree
// order (active scene first). Null when nothing is hit. Throws ArgumentOutOfRangeError for a
// negative or NaN distance.
BoxCollider2D* Raycast(Vec2 origin, Vec2 direction,
                       float distance = std::numeric_limits<float>::infinity());

}  // namespace Physics2D

}  // namespace platform
