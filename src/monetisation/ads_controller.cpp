/*
 * Forwards ad requests to a single back end and turns that back end's callbacks into events that
 * other code can subscribe to. OnCreate builds the back end, hooks the four private handlers onto
 * it and then initialises it; adsController is null until then, so the forwarding methods need
 * OnCreate to have run. The events are held per engine rather than in the object, which is why the
 * handlers can be static.
 */
#include "monetisation/ads_controller.h"

#include <string>

#include "monetisation/mediation_ads_controller.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/type_name.h"
#include "shell/game.h"
#include "shell/game_data.h"
#include "shell/user_preferences.h"

namespace {

struct AdsEvents {
    platform::Event<> rewardedAdWatched;
    platform::Event<> rewardedAdClosed;
    platform::Event<> rewardedAdStarted;
    platform::Event<> interstitialAdClosed;
    platform::Event<> interstitialAdOpen;
};

// The set is looked up on each call, so a subscriber and a raiser meet only when the same engine
// is current for both.
AdsEvents& Events() {
    return platform::Engine::Current().Local<AdsEvents>();
}

void RaiseIfHeard(const platform::Event<>& event) {
    if (!event.Empty()) {
        event.Raise();
    }
}

}  // namespace

platform::Event<>& AdsController::OnRewardedAdWatched() {
    return Events().rewardedAdWatched;
}

platform::Event<>& AdsController::OnRewardedAdClosed() {
    return Events().rewardedAdClosed;
}

platform::Event<>& AdsController::OnRewardedAdStarted() {
    return Events().rewardedAdStarted;
}

platform::Event<>& AdsController::OnInterstitialAdClosed() {
    return Events().interstitialAdClosed;
}

platform::Event<>& AdsController::OnInterstitialAdOpen() {
    return Events().interstitialAdOpen;
}

void AdsController::OnCreate() {
    GetEngine().KeepAcrossLoads(Object());
    auto& backend = Object().AddComponent<MediationAdsController>();
    adsController = &backend;
    // Each handler is composed after whatever callback the back end already holds, so an earlier
    // one still runs, and runs first. Setting the handler alone would drop it.
    backend.SetOnRewardedAdClosed(
        CombineAdsCallbacks(backend.OnRewardedAdClosed(), &AdsController::RewardedAdClosed));
    backend.SetOnRewardedAdStarted(
        CombineAdsCallbacks(backend.OnRewardedAdStarted(), &AdsController::RewardedAdStarted));
    backend.SetOnRewardedAdWatched(
        CombineAdsCallbacks(backend.OnRewardedAdWatched(), &AdsController::RewardedAdWatched));
    backend.SetOnInterstitialAdClosed(CombineAdsCallbacks(backend.OnInterstitialAdClosed(),
                                                          &AdsController::InterstitialAdClosed));
    platform::Log::Info("Quorvex: Created Ads Controller Of Type: " +
                        platform::TypeName<MediationAdsController>());
    // Comes after the hooks are in place, so a callback made during start-up already reaches the
    // events.
    adsController->Initialize();
}

bool AdsController::RewardedAdLoaded() const {
    return adsController->RewardedAdLoaded();
}

bool AdsController::InterstitialAdLoaded() const {
    return adsController->InterstitialAdLoaded();
}

bool AdsController::CanAdBeShow() const {
    if (!adsController->InterstitialAdLoaded()) {
        return false;
    }
    const std::int32_t completed = Game::UserPreferences()->PlayerData().completedGames;
    // Keeps the difference below from going negative, where a remainder of 0 is also possible:
    // with ShowAdsAfter 5 and ShowAdsFrequency 3, 2 completed games would give -3 % 3 == 0.
    if (completed < GameData::ShowAdsAfter) {
        return false;
    }
    // If ShowAdsAfter were 5 and ShowAdsFrequency 3, then 5 completed games give 0 % 3 and 8 give
    // 3 % 3, both true, while 6 gives 1 % 3, false.
    return (completed - GameData::ShowAdsAfter) % GameData::ShowAdsFrequency == 0;
}

// OnCreate has already initialised the back end once, so this repeated call does nothing when
// consent was last given, and otherwise switches it to consent obtained.
void AdsController::InitializeAds() {
    platform::Log::Info("Quorvex: Initializing Ads Controller Of Type: " +
                        platform::TypeName<MediationAdsController>());
    adsController->Initialize();
}

void AdsController::Reconfigure(bool state) {
    adsController->Reconfigure(state);
}

void AdsController::ShowInterstitialAd() {
    platform::Log::Warning("Showing Interstitial Ad");
    ShowInterstitialPlacement();
}

void AdsController::ShowInterstitialPlacement() {
    // Raised before the back end looks for a loaded ad, so a listener can't count on a matching
    // close event.
    Events().interstitialAdOpen.Raise();
    adsController->ShowInterstitialAd();
}

void AdsController::ShowRewardedAd() {
    adsController->ShowRewardedAd();
}

void AdsController::ShowBannerAd() {
    adsController->ShowBannerAd();
}

void AdsController::DissmisBannerAd() {
    adsController->DismissBannerAd();
}

void AdsController::InterstitialAdClosed() {
    RaiseIfHeard(Events().interstitialAdClosed);
}

void AdsController::RewardedAdWatched() {
    RaiseIfHeard(Events().rewardedAdWatched);
}

void AdsController::RewardedAdStarted() {
    RaiseIfHeard(Events().rewardedAdStarted);
}

void AdsController::RewardedAdClosed() {
    RaiseIfHeard(Events().rewardedAdClosed);
}
