#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/headless/headless_ads.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace platform {

struct HouseAdsSettings {
    HeadlessAdsSettings ads;
    // The game's own messages, asked for each time an ad comes on view; one per ad, in turn.
    std::function<std::vector<std::string>()> messages;
    // Given the interstitial's close control each time one is built, for what the game adds to
    // it (the name a screen reader reads in place of its symbol).
    std::function<void(SceneObject& close)> dressClose = nullptr;
};

// The stand-in SDK with a screen: the house ads of the game, so every advertising path can be
// seen and played without a network. Its views are UI objects kept across scene loads, drawn by
// whatever draws the UI (nothing, headless):
//   "HouseBanner"        a kBannerSizeDp strip at the bottom (or top) centre of the layout, as
//                        its placement is aligned, above every screen, with the next message
//   "HouseInterstitial"  a full-screen panel above everything with the next message and the
//                        close control "AdCloseButton", which closes the ad, as Backspace (the
//                        device's back key) and X do; dressClose adds the game's part to it
class HouseAds final : public HeadlessAds {
  public:
    static constexpr const char* kBannerObject = "HouseBanner";
    static constexpr const char* kInterstitialObject = "HouseInterstitial";
    static constexpr const char* kCloseButton = "AdCloseButton";
    static constexpr int kBannerOrder = 150;
    static constexpr int kInterstitialOrder = 200;

    explicit HouseAds(HouseAdsSettings settings);

  protected:
    void ViewChanged() override;

  private:
    std::string NextMessage();
    // None: no banner on view.
    void ShowBanner(std::optional<AdsAlignment> onView);
    void ShowInterstitial(bool onView);

    std::function<std::vector<std::string>()> messages_;
    std::function<void(SceneObject&)> dressClose_;
    std::size_t nextMessage_ = 0;
    Ref<SceneObject> banner_;
    AdsAlignment bannerAlignment_ = AdsAlignment::BottomCenter;
    Ref<SceneObject> interstitial_;
    // The close control may outlive this backend when another is installed.
    std::shared_ptr<HouseAds*> self_ = std::make_shared<HouseAds*>(this);
};

}  // namespace platform
