#pragma once

#include "monetisation/i_ads_controller.h"
#include "platform/event.h"
#include "platform/object.h"
#include "shell/singleton.h"

// The one app-wide ads facade, created on the first read of Instance(): its object survives
// scene loads and carries the back end (a MediationAdsController), whose callbacks the facade
// re-publishes as the static events, and which it initialises at once. It owns the pacing of
// interstitials: CanAdBeShow.
class AdsController : public Singleton<AdsController> {
  public:
    // Per engine, empty at start; nothing in the game listens to them.
    static platform::Event<>& OnRewardedAdWatched();
    static platform::Event<>& OnRewardedAdClosed();
    static platform::Event<>& OnRewardedAdStarted();
    static platform::Event<>& OnInterstitialAdClosed();
    // Raised before every interstitial request, whether or not an ad will show.
    static platform::Event<>& OnInterstitialAdOpen();

    bool RewardedAdLoaded() const;
    bool InterstitialAdLoaded() const;

    // True on the ShowAdsAfter-th completed level and every ShowAdsFrequency-th after it, and
    // only while an interstitial is loaded. Callers count the completion first.
    bool CanAdBeShow() const;
    void InitializeAds();
    void Reconfigure(bool state);
    // Warns "Showing Interstitial Ad", raises OnInterstitialAdOpen and asks the back end.
    void ShowInterstitialAd();
    void ShowRewardedAd();
    void ShowBannerAd();
    void DissmisBannerAd();

    IAdsController& Backend() const { return *adsController; }

  protected:
    void OnCreate() override;

  private:
    void ShowInterstitialPlacement();
    static void InterstitialAdClosed();
    static void RewardedAdWatched();
    static void RewardedAdStarted();
    static void RewardedAdClosed();

    IAdsController* adsController = nullptr;
};
