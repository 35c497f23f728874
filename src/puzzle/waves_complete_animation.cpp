/*
 * Bridges the controller's completion event to this component's own event list. Each activation
 * adds one listener and stores its id, and deactivation hands that id back to whatever controller
 * the scene then holds, or does nothing when there is none.
 */
#include "puzzle/waves_complete_animation.h"

#include "platform/engine.h"
#include "platform/errors.h"
#include "puzzle/waves_game_controller.h"

void WavesCompleteAnimation::OnEnable() {
    auto* controller = GetEngine().FindFirst<WavesGameController>();
    if (!controller) {
        throw platform::NullReferenceError("WavesCompleteAnimation needs a WavesGameController");
    }
    // Guarded: a controller that could not be found at deactivation keeps the listener.
    subscription =
        controller->onLevelCompleted.Add([self = platform::Ref<WavesCompleteAnimation>(this)] {
            if (self) {
                self->OnLevelCompleted();
            }
        });
}

void WavesCompleteAnimation::OnDisable() {
    if (auto* controller = GetEngine().FindFirst<WavesGameController>()) {
        controller->onLevelCompleted.Remove(subscription);
    }
}
