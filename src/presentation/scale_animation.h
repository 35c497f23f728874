#pragma once

#include "platform/object.h"
#include "platform/scene.h"

// Pops its own object up to full size or down to nothing with a short eased tween. At most one
// tween runs: each play stops the object's tweens first, so a scale-down in the middle of a
// scale-up starts from the size reached.
class ScaleAnimation : public platform::Component {
  public:
    // Seconds a play takes.
    static constexpr float kDuration = 0.15f;

    // Editor-bound: tween the scale to (1, 1, 1) or to (0, 0, 0), from the current x scale.
    void ScaleUp();
    void ScaleDown();

  protected:
    void OnCreate() override;

  private:
    void PlayScaleAnimation(float to);
    // The tween's per-frame callback.
    void SetScale(float value);

    platform::Ref<platform::SceneObject> localTransform;
};
