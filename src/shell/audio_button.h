#pragma once

#include <memory>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui.h"

// The on-screen sound switch: a Toggle with an Image on its own object. Each switch that comes
// into view applies the current state again, which also stores it.
class AudioButton : public platform::Component {
  public:
    std::shared_ptr<const platform::Sprite> activeSprite;
    std::shared_ptr<const platform::Sprite> inactiveSprite;

    // Bound to the toggle's value change.
    void ToggleAudio(bool state) { SetState(state); }
    // Switches sound through the audio manager and shows the matching icon.
    void SetState(bool state);
    // Shows the state on the toggle and the icon without switching anything, for a switch that
    // another switch has just changed.
    void ShowState(bool state);

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    void ShowIcon(bool state);

    platform::Ref<platform::Image> audioSprite;
    platform::Ref<platform::Toggle> toggle;
};
