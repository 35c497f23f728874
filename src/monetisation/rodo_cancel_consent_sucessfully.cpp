#include "monetisation/rodo_cancel_consent_sucessfully.h"

#include <string>

#include "monetisation/rodo.h"
#include "platform/engine.h"
#include "shell/game.h"
#include "shell/user_preferences.h"

void RODOCancelConsentSucessfully::OnCreate() {
    anim = GetComponent<platform::Animator>();
    ReceiveMessage("OnEndAnimation", [this](const std::string&) { OnEndAnimation(); });
}

void RODOCancelConsentSucessfully::OnStart() {
    StartTask(Withdraw());
}

platform::Task RODOCancelConsentSucessfully::Withdraw() {
    const platform::Ref<UserPreferences> preferences = Game::UserPreferences();
    preferences->PlayerData().RODOAccepted = false;
    // The SDK stops using the consent at once, even if the save below fails; the player is then
    // told, the withdrawal stays in memory for the next good save, and the prompt still comes.
    RODO::OnRodoWithhold();
    preferences->TrySave("The withdrawn consent");
    co_await platform::WaitSeconds(waitSeconds);

    RODO::OpenRODOPanel();
    anim->SetTrigger("Hide");
}

void RODOCancelConsentSucessfully::OnEndAnimation() {
    GetEngine().Destroy(Object());
}
