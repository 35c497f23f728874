#pragma once

#include <cstdint>

#include "platform/event.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "presentation/i_animation.h"

// Drives the first IAnimation on its own object at a fixed pace: every `stepDelay` seconds of
// game time (every frame at 0) one tick of `playableSteps` steps, then `onAnimationStep`. It
// idles while the animation is finished or missing, and destroys itself after the tick that
// finishes it, leaving the animation and its final state behind.
class AnimationRunner : public platform::Component {
  public:
    // Editor-bound; raised after each tick.
    platform::ActionList<> onAnimationStep;
    // Seconds between ticks. Time a frame overshoots a tick by is dropped, not carried over.
    float stepDelay = 0;
    std::int32_t playableSteps = 1;
    // Seconds left until the next tick.
    float time = 0;

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    IAnimation* Animation() const;

    IAnimation* playableAnimation = nullptr;
    // The component that is the animation, so that its destruction is seen.
    platform::Ref<platform::Component> animationComponent;
};
