/*
 * Carries the consent panel from its delayed entrance to its removal. OnCreate registers the
 * closing event before starting the delay. Agreeing saves first, then informs RODO and starts the
 * closing clip, whose event destroys the object.
 */
#include "monetisation/rodo_info_panel_controller.h"

#include <string>

#include "monetisation/rodo.h"
#include "platform/animator.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "shell/game.h"
#include "shell/user_preferences.h"

void RODOInfoPanelController::OnCreate() {
    ReceiveMessage("OnEndAnimation", [this](const std::string&) { OnEndAnimation(); });
    StartTask(AppearTask());
}

platform::Task RODOInfoPanelController::AppearTask() {
    co_await platform::WaitSeconds(kAppearDelaySeconds);
    SetTrigger("Appear");
}

void RODOInfoPanelController::OnAgreeButtonPressed() {
    const platform::Ref<UserPreferences> preferences = Game::UserPreferences();
    // A reference into the player data, not a copy: the assignment below is what TrySave stores,
    // and a failed save is undone through it.
    bool& accepted = preferences->PlayerData().RODOAccepted;
    const bool before = accepted;
    accepted = true;
    if (!preferences->TrySave("The consent")) {
        // Not stored is not given: the record and the SDK keep the earlier answer, the player is
        // told the save failed, and the panel stays for another try.
        accepted = before;
        return;
    }
    // Comes after the save, so this press does not start ads on an answer that was not stored.
    RODO::OnRodoAccepted();
    SetTrigger("Disappear");
}

void RODOInfoPanelController::OnDisagreeButtonPressed() {
    platform::Device::Quit();
}

void RODOInfoPanelController::OnEndAnimation() {
    GetEngine().Destroy(Object());
}

void RODOInfoPanelController::SetTrigger(const char* trigger) {
    auto* animator = GetComponent<platform::Animator>();
    // Looked up on each call, so a missing animator shows at the first trigger, not in OnCreate.
    if (!animator) {
        throw platform::NullReferenceError("The consent panel has no animator");
    }
    animator->SetTrigger(trigger);
}
