/*
 * Draws the ads on view as UI objects. ViewChanged reads back what the base class has on view and
 * hands it to ShowBanner and ShowInterstitial; each compares that with the object it holds and
 * builds or destroys only on a difference. Both take their text from one message counter. Closing
 * runs the other way: the button and keys call Close, and the panel goes with the ViewChanged that
 * follows.
 */
#include "engine/headless/house_ads.h"

#include <functional>
#include <optional>
#include <utility>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace platform {

namespace {

constexpr Rgba kBannerColour{0.93f, 0.91f, 0.84f, 1};
constexpr Rgba kPanelColour{0.1f, 0.12f, 0.2f, 1};
constexpr Rgba kTagColour{0.95f, 0.75f, 0.2f, 1};
constexpr Rgba kInk{0.08f, 0.09f, 0.14f, 1};
constexpr Rgba kLight{0.95f, 0.96f, 1, 1};
constexpr Vec2 kCentre{0.5f, 0.5f};

SceneObject& Element(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& object = parent.GetEngine().CreateObject(name, &parent);
    auto& rect = object.AddComponent<UiRect>();
    rect.anchor = anchor;
    rect.anchoredPosition = position;
    rect.size = size;
    return object;
}

Text& Label(SceneObject& object, std::string text, float fontSize, Rgba colour) {
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = colour;
    // Text takes no presses, so one on the close symbol goes to the button beneath it.
    label.raycastTarget = false;
    return label;
}

// The ad's own keys while it is on view, as an ad's window takes the device's back key: Backspace
// (back) and X close it, as its close control does.
class InterstitialKeys final : public Component {
  public:
    std::function<void()> close;

  protected:
    void OnUpdate() override {
        // Calling an empty std::function throws, hence the check on close.
        if (close && (Input::GetKeyDown(Key::Backspace) || Input::GetKeyDown(Key::X))) {
            close();
        }
    }
};

SceneObject& RootCanvas(const char* name, int order) {
    Engine& engine = Engine::Current();
    SceneObject& root = engine.CreateObject(name);
    root.AddComponent<Canvas>().sortingOrder = order;
    // A new root starts in the active scene, whose roots a scene load destroys; this moves it out
    // of their reach.
    engine.KeepAcrossLoads(root);
    return root;
}

}  // namespace

HouseAds::HouseAds(HouseAdsSettings settings)
    : HeadlessAds(settings.ads),
      messages_(std::move(settings.messages)),
      dressClose_(std::move(settings.dressClose)) {}

void HouseAds::ViewChanged() {
    std::optional<AdsAlignment> banner;
    for (const auto& [name, placement] : Placements()) {
        if (BannerOnView(name)) {
            // With several banners on view the last in name order wins, since there is one strip.
            banner = placement.alignment;
        }
    }
    ShowBanner(banner);
    ShowInterstitial(FullScreenOnView().has_value());
}

std::string HouseAds::NextMessage() {
    const std::vector<std::string> messages = messages_ ? messages_() : std::vector<std::string>{};
    if (messages.empty()) {
        return "Zarvello";
    }
    // The counter keeps growing and the remainder picks the message: with three messages, a count
    // of 4 gives index 1.
    return messages[nextMessage_++ % messages.size()];
}

void HouseAds::ShowBanner(std::optional<AdsAlignment> onView) {
    // An empty onView never equals an alignment, so hiding gets past this check. A changed
    // alignment rebuilds the strip with the next message.
    if (banner_ && onView == bannerAlignment_) {
        return;
    }
    if (banner_) {
        Engine::Current().Destroy(*banner_);
        banner_ = nullptr;
    }
    if (!onView) {
        return;
    }
    bannerAlignment_ = *onView;
    const bool top = bannerAlignment_ == AdsAlignment::TopCenter;
    SceneObject& root = RootCanvas(kBannerObject, kBannerOrder);
    const Vec2 size = kBannerSizeDp * kLayoutUnitsPerDp;
    // The anchor lies on the layout's edge, so the offset moves the strip inward by half its
    // height: for a height of 100, -50 at the top and 50 at the bottom.
    SceneObject& strip =
        Element(root, "Strip", {0.5f, top ? 1.0f : 0.0f}, {0, (top ? -0.5f : 0.5f) * size.y}, size);
    // Takes the presses on it, as a banner view does: none reaches the game below.
    strip.AddComponent<Image>().color = kBannerColour;
    // 34 units: 11 CSS px on a phone 360 CSS px wide, the smallest text the game draws.
    SceneObject& tag = Element(strip, "Tag", {0, 1}, {48, -30}, {88, 52});
    tag.AddComponent<Image>().color = kTagColour;
    Label(tag, "Ad", 34, kInk);
    Label(Element(strip, "Message", kCentre, {30, 0}, {size.x - 150, size.y - 20}), NextMessage(),
          40, kInk);
    banner_ = root;
}

void HouseAds::ShowInterstitial(bool onView) {
    if (onView == static_cast<bool>(interstitial_)) {
        return;
    }
    if (!onView) {
        // Destroy only queues the object, so the panel's own button or key handler can finish
        // running first.
        Engine::Current().Destroy(*interstitial_);
        interstitial_ = nullptr;
        return;
    }
    SceneObject& root = RootCanvas(kInterstitialObject, kInterstitialOrder);
    const Vec2 layout = UI::kLayoutSize;
    // Over the whole screen, bars included: it is the screen in front while it is up.
    SceneObject& cover = Element(root, "Background", kCentre, {}, layout);
    cover.GetComponent<UiRect>()->fillScreen = true;
    cover.AddComponent<Image>().color = kPanelColour;
    SceneObject& tag = Element(root, "Tag", {0, 1}, {90, -80}, {120, 70});
    tag.AddComponent<Image>().color = kTagColour;
    Label(tag, "Ad", 44, kInk);
    Label(Element(root, "Title", kCentre, {0, 360}, {900, 160}), "Zarvello", 110, kTagColour);
    Label(Element(root, "Message", kCentre, {0, 0}, {900, 420}), NextMessage(), 64, kLight);

    SceneObject& close = Element(root, kCloseButton, {1, 1}, {-90, -80}, {130, 130});
    close.AddComponent<Image>().color = kLight;
    // Holds only a weak pointer to self_, which goes with the backend: after that, lock fails and
    // a press does nothing.
    const auto closeAd = [self = std::weak_ptr<HouseAds*>(self_)] {
        if (const auto live = self.lock()) {
            (*live)->Close();
        }
    };
    close.AddComponent<Button>().onClick.Add(closeAd);
    root.AddComponent<InterstitialKeys>().close = closeAd;
    Label(Element(close, "Label", kCentre, {}, {130, 130}), "\u2715", 72, kInk);
    if (dressClose_) {
        dressClose_(close);
    }
    interstitial_ = root;
}

}  // namespace platform
