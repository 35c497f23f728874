#pragma once

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/task.h"
#include "platform/ui.h"

namespace UI {

// The panel that follows a solved level. It starts fully transparent with its logo and its
// next-level button at zero size, fades in by itself before its first frame, and scales the
// logo and the button up 0.25 s after the fade starts. Its button loads the next level.
class LevelCompletedPanel : public platform::Component {
  public:
    // The whole panel.
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::UiRect> logoImage;
    platform::Ref<platform::UiRect> nextLevelButton;

    // Editor-bindable. Runs the fade-in again from transparent.
    void FadeIn();
    // Bound to the next-level button: reloads the puzzle scene behind the transition overlay,
    // which opens the level at the raised progress, or the all-levels-completed panel when
    // none is left; a level tried from a tool goes back to the tool instead.
    void LoadNextLevel();

  protected:
    void OnCreate() override;
    void OnStart() override { FadeIn(); }

  private:
    platform::Task FadeInTask();
};

}  // namespace UI
