#pragma once

#include <string>

#include "monetisation/i_ads_controller.h"
#include "platform/ads.h"
#include "platform/object.h"
#include "platform/scene.h"

// The ads back end over the advertising SDK (platform::Ads), added by the facade to its own
// object, which is the target of the SDK's notifications.
//
// At creation it takes the SDK's bridge from the scene, or adds one to its own object. The
// first Initialize() starts the SDK with the player's stored answer as the consent state
// (obtained only once the player agreed, withheld before), creates the three placements with
// automatic reloading and reads the SDK's version; a later Initialize() only reconfigures to
// obtained when the state given last was withheld. Reconfigure sends the consent part alone.
//
// Notifications, handled by name with the placement's name: OnHaveAd, OnHaveAdOnMultiSizeBanner,
// OnNoAd, OnPauseForAd, OnShowingEmpty and OnObtainedAdRules log; OnUserEarnedIncentive logs and,
// for the rewarded placement, calls OnRewardedAdWatched; OnResumeAfterAd calls
// OnRewardedAdClosed or OnInterstitialAdClosed for their placements.
class MediationAdsController : public platform::Component, public IAdsController {
  public:
    static constexpr const char* interstitialPlacement = "FullscreenPlacement";
    static constexpr const char* rewardedPlacement = "RewardedVideoAd";
    static constexpr const char* bannerPlacement = "BannerPlacement";
    static constexpr int kTestModeAccountId = 74;

    AdsCallback OnRewardedAdWatched() const override { return _onRewardedAdWatched; }
    void SetOnRewardedAdWatched(AdsCallback callback) override;
    AdsCallback OnRewardedAdClosed() const override { return _onRewardedAdClosed; }
    void SetOnRewardedAdClosed(AdsCallback callback) override;
    AdsCallback OnRewardedAdStarted() const override { return _onRewardedAdStarted; }
    void SetOnRewardedAdStarted(AdsCallback callback) override;
    AdsCallback OnInterstitialAdClosed() const override { return _onInterstitialAdClosed; }
    void SetOnInterstitialAdClosed(AdsCallback callback) override;

    bool InterstitialAdLoaded() const override;
    bool RewardedAdLoaded() const override;

    void Initialize() override;
    void Reconfigure(bool status) override;
    // Shows the interstitial when one is loaded, then calls OnRewardedAdStarted.
    void ShowInterstitialAd() override;
    void ShowRewardedAd() override;
    // Asks for the banner whether or not one is loaded; the SDK shows it once it is.
    void ShowBannerAd() override;
    void DismissBannerAd() override;

    bool Initialized() const { return initialized; }
    bool ConsentObtained() const { return consentObtained; }
    bool PlacementsCreated() const { return placementsCreated; }
    const std::string& Version() const { return version; }
    // The bridge found in the scene; none when this back end added its own.
    platform::Ref<platform::AdsBridge> Binding() const { return binding; }

  protected:
    void OnCreate() override;

  private:
    void CreatePlacements();
    void OnResumeAfterAd(const std::string& placement);
    void OnUserEarnedIncentive(const std::string& placement);

    AdsCallback _onRewardedAdWatched;
    AdsCallback _onRewardedAdClosed;
    AdsCallback _onRewardedAdStarted;
    AdsCallback _onInterstitialAdClosed;
    platform::Ref<platform::AdsBridge> binding;
    std::string version;
    bool placementsCreated = false;
    bool initialized = false;
    bool consentObtained = false;
};
