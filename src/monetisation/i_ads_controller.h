#pragma once

#include <functional>

// A parameterless callback of the ads back end; empty when nothing is composed onto it.
using AdsCallback = std::function<void()>;

// `first`, then `then`; either may be empty.
AdsCallback CombineAdsCallbacks(AdsCallback first, AdsCallback then);

// The ads back end behind the facade: the SDK's calls and its four callbacks, each a property
// whose holder composes handlers onto whatever it holds.
class IAdsController {
  public:
    virtual ~IAdsController() = default;

    virtual AdsCallback OnRewardedAdWatched() const = 0;
    virtual void SetOnRewardedAdWatched(AdsCallback callback) = 0;
    virtual AdsCallback OnRewardedAdClosed() const = 0;
    virtual void SetOnRewardedAdClosed(AdsCallback callback) = 0;
    virtual AdsCallback OnRewardedAdStarted() const = 0;
    virtual void SetOnRewardedAdStarted(AdsCallback callback) = 0;
    virtual AdsCallback OnInterstitialAdClosed() const = 0;
    virtual void SetOnInterstitialAdClosed(AdsCallback callback) = 0;

    virtual bool InterstitialAdLoaded() const = 0;
    virtual bool RewardedAdLoaded() const = 0;

    virtual void Initialize() = 0;
    virtual void Reconfigure(bool status) = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowRewardedAd() = 0;
    virtual void ShowBannerAd() = 0;
    virtual void DismissBannerAd() = 0;
};
