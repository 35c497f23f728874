// The privacy panels. Each is its own canvas whose alpha group the animator drives: nothing of
// a panel shows or takes a press until its entry clip ("Appear" for the consent panel, the
// entry clip for the others) starts, and each closing clip ends in the panel's OnEndAnimation.
// Every control stays above the banner's strip at the bottom of the layout.
#include "content/panel_elements.h"
#include "content/privacy_settings.h"
#include "content/registration.h"
#include "content/ui_elements.h"
#include "monetisation/rodo_cancel_consent_sucessfully.h"
#include "monetisation/rodo_info_panel_controller.h"
#include "monetisation/rodo_privacy_menu.h"
#include "platform/animator.h"
#include "platform/ui.h"
#include "presentation/orientation_layout.h"
#include "shell/back_listener.h"
#include "shell/template_names.h"

namespace content {

namespace {

using platform::AnimatedProperty;
using platform::AnimationClip;
using platform::Ref;
using platform::SceneObject;
using platform::Template;
using platform::Vec2;
using platform::Vec3;

constexpr int kPrivacyMenuOrder = 65;
constexpr int kConfirmationOrder = 68;
constexpr int kConsentOrder = 70;
constexpr Vec3 kShrunk{0.9f, 0.9f, 1};
constexpr Vec3 kFull{1, 1, 1};
constexpr float kInSeconds = 0.3f;
constexpr float kOutSeconds = 0.25f;

// Fades and scales the panel in. It takes input from the start: drawn over everything below,
// it is what a tap meets, so a tap on its button while it comes in counts.
AnimationClip InClip(SceneObject& frame) {
    return {.seconds = kInSeconds,
            .tracks = {{AnimatedProperty::Interactable, {}, {1, 0, 0}, {1, 0, 0}},
                       {AnimatedProperty::Alpha, {}, {0, 0, 0}, {1, 0, 0}},
                       {AnimatedProperty::LocalScale, frame, kShrunk, kFull}},
            .endEvent = {}};
}

// Takes input away at once, fades and shrinks the panel, then calls its OnEndAnimation.
AnimationClip OutClip(SceneObject& frame) {
    return {.seconds = kOutSeconds,
            .tracks = {{AnimatedProperty::Interactable, {}, {0, 0, 0}, {0, 0, 0}},
                       {AnimatedProperty::Alpha, {}, {1, 0, 0}, {0, 0, 0}},
                       {AnimatedProperty::LocalScale, frame, kFull, kShrunk}},
            .endEvent = "OnEndAnimation"};
}

// The canvas, its hidden alpha group, the dimming cover and the frame the rows sit on.
SceneObject& AddHiddenPanel(SceneObject& root, int order, Vec2 frameSize) {
    AddPanelCanvas(root, order);
    auto& group = root.AddComponent<platform::CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    // Opaque: these open over the options panel (the consent panel too, after a withdrawal),
    // whose words would show through a see-through shade.
    AddCover(root, kPanelInk);
    SceneObject& frame = Child(root, "Frame");
    AddRect(frame, kPanelCentre, {}, frameSize);
    frame.AddComponent<platform::Image>().color = kPanelFrame;
    frame.SetLocalScale(kShrunk);
    return frame;
}

SceneObject& AddMessage(SceneObject& parent, const char* key, float fontSize, Vec2 position,
                        Vec2 size) {
    SceneObject& message = Child(parent, "Message");
    AddRect(message, kPanelCentre, position, size);
    AddLabel(message, key, fontSize);
    return message;
}

Template ConsentPanelTemplate() {
    return Template(Templates::kRodoInfo, [](SceneObject& root) {
        SceneObject& frame = AddHiddenPanel(root, kConsentOrder, {960, 1400});
        auto& panel = root.AddComponent<RODOInfoPanelController>();
        auto& animator = root.AddComponent<platform::Animator>();
        animator.AddTrigger("Appear", InClip(frame));
        animator.AddTrigger("Disappear", OutClip(frame));

        SceneObject& title = AddTitle(frame, "consent_title", {0, 590});
        SceneObject& message = AddMessage(frame, "consent_message", 44, {0, 250}, {880, 560});
        SceneObject& note = AddMessage(frame, "consent_disagree_note", 40, {0, -120}, {880, 100});
        platform::Button& agree =
            AddButton(frame, "AgreeButton", "consent_agree_button", {0, -300});
        agree.onClick.Add([target = Ref(panel)] { target->OnAgreeButtonPressed(); });
        platform::Button& disagree =
            AddButton(frame, "DisagreeButton", "consent_disagree_button", {0, -500});
        disagree.onClick.Add([target = Ref(panel)] { target->OnDisagreeButtonPressed(); });

        // In landscape: a wide frame, the terms on the left and the answers on the right.
        auto& layout = root.AddComponent<OrientationLayout>();
        PlaceInLandscape(layout, frame, {0, 80}, Vec2{1800, 860});
        PlaceInLandscape(layout, title, {0, 350});
        PlaceInLandscape(layout, message, {-450, -20}, Vec2{860, 560});
        PlaceInLandscape(layout, note, {450, 150}, Vec2{860, 100});
        PlaceInLandscape(layout, agree, {440, 0});
        PlaceInLandscape(layout, disagree, {440, -190});
    });
}

Template PrivacyMenuTemplate() {
    return Template(Templates::kRodoPrivacyMenu, [](SceneObject& root) {
        SceneObject& frame = AddHiddenPanel(root, kPrivacyMenuOrder, {860, 780});
        auto& animator = root.AddComponent<platform::Animator>();
        animator.entry = InClip(frame);
        animator.AddTrigger("Hide", OutClip(frame));
        // Short enough for a landscape screen; raised there to stay clear of the banner.
        PlaceInLandscape(root.AddComponent<OrientationLayout>(), frame, {0, 60});
        auto& menu = root.AddComponent<RODOPrivacyMenu>();
        menu.privacyPolicyLink = PrivacyPolicyLink();
        const Ref<RODOPrivacyMenu> target(menu);
        root.AddComponent<BranticInc::BackListener>().onBackAction.Add(
            [target] { target->OnBackAction(); });

        AddTitle(frame, "privacy_menu_title", {0, 280});
        AddButton(frame, "PolicyButton", "privacy_policy_button", {0, 80}).onClick.Add([target] {
            target->OnClickPrivacy();
        });
        AddButton(frame, "WithdrawButton", "withdraw_consent_button", {0, -100})
            .onClick.Add([target] { target->OnClickCancelConsent(); });
        AddButton(frame, "PrivacyBackButton", "back_button", {0, -280}).onClick.Add([target] {
            target->OnBackAction();
        });
    });
}

Template WithdrawalConfirmationTemplate() {
    return Template(Templates::kRodoCancelConsentSucessfully, [](SceneObject& root) {
        SceneObject& frame = AddHiddenPanel(root, kConfirmationOrder, {860, 360});
        auto& animator = root.AddComponent<platform::Animator>();
        animator.entry = InClip(frame);
        animator.AddTrigger("Hide", OutClip(frame));
        root.AddComponent<RODOCancelConsentSucessfully>();
        AddMessage(frame, "consent_withdrawn_message", 52, {}, {800, 300});
    });
}

}  // namespace

void RegisterPrivacyPanels(platform::Engine& engine) {
    engine.RegisterTemplate(ConsentPanelTemplate());
    engine.RegisterTemplate(PrivacyMenuTemplate());
    engine.RegisterTemplate(WithdrawalConfirmationTemplate());
}

}  // namespace content
