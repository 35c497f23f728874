#pragma once

#include <vector>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/task.h"
#include "platform/ui.h"

namespace UI {

// The options panel's entry and exit. It starts hidden (transparent background, frame and
// scalable elements at zero size) and comes in by itself before its first frame: the background
// fades in, and 0.1 s later the frame and the scalable elements scale up. The alpha group on the
// panel's object is interactable only while the panel is fully in, which gates its controls and
// FadeOut. Going out scales everything down, fades the background and destroys the panel.
class OptionsPanel : public platform::Component {
  public:
    platform::Ref<platform::Image> background;
    platform::Ref<platform::UiRect> frame;
    // Scaled in and out with the frame, in this order.
    std::vector<platform::Ref<platform::UiRect>> scalable;

    // Editor-bound. Runs the entry again, from hidden.
    void FadeIn();
    // Editor-bound. Does nothing while the panel is coming in or already going out.
    void FadeOut();

  protected:
    void OnCreate() override;
    void OnStart() override { FadeIn(); }

  private:
    platform::Task FadeInTask();
    platform::Task FadeOutTask();

    platform::Ref<platform::CanvasGroup> canvasGroup;
};

}  // namespace UI
