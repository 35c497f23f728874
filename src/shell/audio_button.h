#pragma once

#include <memory>

#include "platform/event.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "shell/audio_manager.h"

// The on-screen sound switch: a Toggle with an Image on its own object. Each switch that comes
// into view applies the current state again, which also stores it; from then on it shows every
// change of the state, whichever switch made it.
class AudioButton : public platform::Component {
  public:
    std::shared_ptr<const platform::Sprite> activeSprite;
    std::shared_ptr<const platform::Sprite> inactiveSprite;
    // A mark shown only while sound is off, so the state does not rest on the icon's colour.
    platform::Ref<platform::SceneObject> offMark;

    // Bound to the toggle's value change.
    void ToggleAudio(bool state) { SetState(state); }
    // Switches sound through the audio manager and shows the matching icon.
    void SetState(bool state);

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    // The state on the toggle and the icon, switching nothing.
    void ShowState(bool state);
    void ShowIcon(bool state);

    platform::Ref<platform::Image> audioSprite;
    platform::Ref<platform::Toggle> toggle;
    platform::Ref<AudioManager> manager;
    platform::ListenerId stateListener = 0;
};
