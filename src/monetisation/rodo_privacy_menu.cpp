/*
 * Turns the menu's controls into a policy page, a withdrawal or a close; both ways out set "Hide"
 * and leave the destruction to the clip's event.
 */
#include "monetisation/rodo_privacy_menu.h"

#include "platform/device.h"
#include "platform/engine.h"
#include "shell/template_names.h"

void RODOPrivacyMenu::OnCreate() {
    anim = GetComponent<platform::Animator>();
    ReceiveMessage("OnEndAnimation", [this](const std::string&) { OnEndAnimation(); });
}

void RODOPrivacyMenu::OnClickCancelConsent() {
    platform::Engine& engine = GetEngine();
    // The confirmation clears the stored acceptance itself; this menu does not touch the player
    // data.
    engine.Instantiate(engine.LoadTemplate(Templates::kRodoCancelConsentSucessfully));
    anim->SetTrigger("Hide");
}

void RODOPrivacyMenu::OnClickPrivacy() {
    platform::Device::OpenUrl(privacyPolicyLink);
}

void RODOPrivacyMenu::OnBackAction() {
    anim->SetTrigger("Hide");
}

void RODOPrivacyMenu::OnEndAnimation() {
    GetEngine().Destroy(Object());
}
