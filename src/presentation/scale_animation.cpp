/*
 * Both plays share one path that stops the object's running tweens and starts a new one, whose
 * values come back through SetScale.
 */
#include "presentation/scale_animation.h"

#include "platform/tween.h"

void ScaleAnimation::OnCreate() {
    localTransform = Object();
}

void ScaleAnimation::ScaleUp() {
    PlayScaleAnimation(1);
}

void ScaleAnimation::ScaleDown() {
    PlayScaleAnimation(0);
}

void ScaleAnimation::PlayScaleAnimation(float to) {
    platform::Tween::StopAll(Object());
    // The tween lives on the object; this component may go before it.
    platform::Tween::Value(Object(), localTransform->LocalScale().x, to, kDuration,
                           [self = platform::Ref<ScaleAnimation>(this)](float value) {
                               if (self) {
                                   self->SetScale(value);
                               }
                           });
}

void ScaleAnimation::SetScale(float value) {
    // Writes x's tweened value to all axes, so an uneven scale turns uniform at the first value.
    localTransform->SetLocalScale({value, value, value});
}
