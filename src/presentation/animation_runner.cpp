/*
 * Counts `time` down by the frame delta and, once it falls below zero, steps the animation, raises
 * the event and refills the countdown.
 */
#include "presentation/animation_runner.h"

#include "platform/engine.h"
#include "platform/time.h"

void AnimationRunner::OnCreate() {
    playableAnimation = GetComponent<IAnimation>();
    // IAnimation is no Component, so the cast gives the Ref something to watch; Animation() trusts
    // the raw pointer only while that Ref holds.
    animationComponent = dynamic_cast<platform::Component*>(playableAnimation);
}

IAnimation* AnimationRunner::Animation() const {
    return animationComponent ? playableAnimation : nullptr;
}

void AnimationRunner::OnUpdate() {
    IAnimation* animation = Animation();
    if (!animation || animation->IsFinished()) {
        return;
    }
    time -= platform::Time::DeltaTime();
    if (time >= 0) {
        return;
    }
    for (std::int32_t i = 0; i < playableSteps; ++i) {
        animation->Step();
    }
    onAnimationStep.Raise();
    time = stepDelay;
    // A listener may have destroyed the animation: then the runner idles.
    if (IAnimation* now = Animation(); now && now->IsFinished()) {
        GetEngine().Destroy(*this);
    }
}
