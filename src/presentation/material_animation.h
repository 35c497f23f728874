#pragma once

#include <memory>
#include <string>

#include "platform/render2d.h"
#include "platform/scene.h"
#include "platform/task.h"

// One dip-and-return cycle of a float property of a material, whose resting value is 0: it
// jumps to about 1, falls to 0 at `speed` per second, rests 0.1 s, climbs back to 1 and snaps
// to 0 again. Every Play starts its own cycle; overlapping cycles write the property in turn.
class MaterialAnimation : public platform::Component {
  public:
    std::shared_ptr<platform::Material> material;
    std::string property;
    // Change of the property per second.
    float speed = 1.0f;

    // Editor-bound. Throws NullReferenceError without a material.
    void Play();

  protected:
    // Puts the property at its resting value; throws NullReferenceError without a material.
    void OnCreate() override;

  private:
    platform::Task Cycle();
    platform::Material& TargetMaterial() const;
};
