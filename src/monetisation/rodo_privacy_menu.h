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
    // The game's own copy of the policy, among the pages it ships (see Device::OpenUrl).
    static constexpr const char* kOwnPolicyPage = "PrivacyPolicy/policy.html";
    // The notice when no page could be opened.
    static constexpr const char* kNotOpenedKey = "page_not_opened_notice";

    // A setting: the policy's https:// address on the maker's site, opened when the game's own
    // copy cannot be; empty while the policy is published nowhere else.
    std::string privacyPolicyLink;

    // Editor-bound to the withdraw control: the withdrawal confirmation comes up and the menu
    // goes out.
    void OnClickCancelConsent();
    // Editor-bound to the policy control: opens the game's own copy of the policy in the system
    // browser, else privacyPolicyLink, else tells the player that no page could be opened; the
    // menu stays.
    void OnClickPrivacy();
    // Editor-bound to the back key and the close control.
    void OnBackAction();
    void OnEndAnimation();

  protected:
    void OnCreate() override;

  private:
    platform::Ref<platform::Animator> anim;
};
