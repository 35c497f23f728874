#pragma once

#include "platform/object.h"
#include "platform/render2d.h"
#include "platform/scene.h"
#include "platform/task.h"

// A pulsing highlight on a sprite, drawing the eye to a wave button. It switches itself off at
// creation; while something keeps it on, the sprite shows with an alpha that rises from 0 to
// maximalAlpha and falls back, over maximalAlpha / shineSpeed seconds each way. The alpha moves
// in steps, at most kPulseSteps a second, so a host that sleeps while nothing moves wakes that
// often for it, not at every frame it could draw; a pulse is a whole, even number of steps, so
// every pulse shows the same few alphas (pictures a host may keep instead of drawing again).
// Under a panel (any UI element that takes hits over its middle) the pulse holds where it is and
// the host is woken only kCoveredLook seconds apart, to see whether it is still covered.
class HintShine : public platform::Component {
  public:
    float shineSpeed = 1;
    float maximalAlpha = 0.8f;
    // Shown, steady, while the pulse is on, so the highlight is plain to see at the pulse's faint
    // end too; none when null.
    platform::Ref<platform::SceneObject> marks;

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    static constexpr float kPulseSteps = 16;
    static constexpr float kCoveredLook = 0.25f;

  private:
    // A pulse up and back down in `steps` steps of `seconds` each; no steps when it stays flat.
    struct Pulse {
        int steps = 0;
        float seconds = 0;
    };
    Pulse Steps() const;
    static long StepAt(float time, const Pulse& pulse);
    float AlphaAt(long step, const Pulse& pulse) const;

    // Keeps a timed wait for the next step pending while the pulse runs: its alpha may rest for
    // a step at either end, and a host that sleeps while nothing moves must not take that for the
    // end.
    platform::Task WaitForEachStep();
    bool Covered() const;
    void ShowMarks(bool shown);

    // The sprite renderer on the same object.
    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    // Game time the pulse has run since it was switched on, not counting time held under a panel.
    float totalTime = 0;
    // Whether a panel covered it when last looked.
    bool covered = false;
};
