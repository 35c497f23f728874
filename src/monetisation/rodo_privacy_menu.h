#pragma once

#include <string>

#include "platform/animator.h"
#include "platform/object.h"
#include "platform/scene.h"

// The privacy menu, opened by a PrivacyButton: the policy page, the withdrawal of consent, and
// back. Its animator's "Hide" clip ends in OnEndAnimation, which destroys the menu.
class RODOPrivacyMenu : public platform::Component {
  public:
    // Where the policy lives on the maker's site.
    static constexpr const char* kPolicyPath = "/PrivacyPolicy/policy.html";

    // A setting: the page OnClickPrivacy opens, an https:// address.
    std::string privacyPolicyLink;

    // Editor-bound to the withdraw control: the withdrawal confirmation comes up and the menu
    // goes out.
    void OnClickCancelConsent();
    // Editor-bound to the policy control: opens the page in the system browser; the menu stays.
    void OnClickPrivacy();
    // Editor-bound to the back key and the close control.
    void OnBackAction();
    void OnEndAnimation();

  protected:
    void OnCreate() override;

  private:
    platform::Ref<platform::Animator> anim;
};
