#pragma once

#include <cstdint>
#include <string>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/task.h"
#include "platform/ui.h"

// A short message to the player about their saved progress or a page that did not open, above
// every screen. App-wide: built by the bootstrap after the player data, it says at once when an
// unreadable player file was kept aside, and the first time in a run that a save fails. While
// it is up it is the screen in front (the game's template gives it a cover over the whole
// screen), and a tap anywhere on it closes it.
class PlayerNotice : public platform::Component {
  public:
    static constexpr const char* kDamagedSaveKey = "damaged_save_notice";
    static constexpr const char* kSaveFailedKey = "save_failed_notice";

    // Shows the message in the player's language.
    platform::Ref<platform::Text> message;
    // What is on view while a notice is up, the message among it; inactive otherwise.
    platform::Ref<platform::SceneObject> shown;
    float showSeconds = 6;

    // Shows the message of `key` for showSeconds, in place of any notice still up.
    void Show(const std::string& key);
    // Takes the notice away at the end of this frame; nothing happens when none is up or in
    // the frame it came up.
    void Hide();

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    platform::Task ShowFor(float seconds);
    platform::Task HideAfterThisFrame();

    bool saveFailureShown_ = false;
    std::uint64_t shownFrame_ = 0;
};
