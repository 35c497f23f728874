#include "monetisation/rodo_privacy_menu.h"

#include "platform/device.h"
#include "platform/engine.h"
#include "shell/player_notice.h"
#include "shell/template_names.h"

void RODOPrivacyMenu::OnCreate() {
    anim = GetComponent<platform::Animator>();
    ReceiveMessage("OnEndAnimation", [this](const std::string&) { OnEndAnimation(); });
}

void RODOPrivacyMenu::OnClickCancelConsent() {
    platform::Engine& engine = GetEngine();
    engine.Instantiate(engine.LoadTemplate(Templates::kRodoCancelConsentSucessfully));
    anim->SetTrigger("Hide");
}

void RODOPrivacyMenu::OnClickPrivacy() {
    if (platform::Device::OpenUrl(kOwnPolicyPage) ||
        (!privacyPolicyLink.empty() && platform::Device::OpenUrl(privacyPolicyLink))) {
        return;
    }
    if (PlayerNotice* notice = GetEngine().FindFirst<PlayerNotice>()) {
        notice->Show(kNotOpenedKey);
    }
}

void RODOPrivacyMenu::OnBackAction() {
    anim->SetTrigger("Hide");
}

void RODOPrivacyMenu::OnEndAnimation() {
    GetEngine().Destroy(Object());
}
