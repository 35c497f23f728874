#pragma once

#include "platform/object.h"
#include "platform/render2d.h"
#include "platform/scene.h"
#include "platform/task.h"

// A pulsing highlight on a sprite, drawing the eye to a wave button. It switches itself off at
// creation; while something keeps it on, the sprite shows with an alpha that rises from 0 to
// maximalAlpha and falls back, over maximalAlpha / shineSpeed seconds each way.
class HintShine : public platform::Component {
  public:
    float shineSpeed = 1;
    float maximalAlpha = 0.8f;

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

  private:
    // Awaits frame after frame while the pulse runs: its alpha may rest for a frame at either
    // end, and a host that sleeps while nothing moves must not take that for the end.
    platform::Task KeepFramesComing();

    // The sprite renderer on the same object.
    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    float totalTime = 0;
};
