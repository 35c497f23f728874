#pragma once

#include <string>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/task.h"
#include "platform/ui.h"

// A short message to the player about their saved progress, above every screen and taking no
// presses. App-wide: built by the bootstrap after the player data, it says at once when an
// unreadable player file was kept aside, and the first time in a run that a save fails.
class PlayerNotice : public platform::Component {
  public:
    static constexpr const char* kDamagedSaveKey = "damaged_save_notice";
    static constexpr const char* kSaveFailedKey = "save_failed_notice";

    // Shows the message in the player's language; its object is active only while a notice is
    // up.
    platform::Ref<platform::Text> message;
    float showSeconds = 6;

    // Shows the message of `key` for showSeconds, in place of any notice still up.
    void Show(const std::string& key);

  protected:
    void OnCreate() override;

  private:
    platform::Task ShowFor(float seconds);

    bool saveFailureShown_ = false;
};
