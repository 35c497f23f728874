/*
 * Runs three ad placements on the advertising SDK and reports back through callbacks that others
 * set. OnCreate secures a bridge and registers the message handlers, and Initialize then starts
 * the SDK under this object's name and creates the placements. Show calls only make requests; the
 * closing of an ad and an earned reward arrive later as messages carrying a placement name, which
 * the handlers compare with the constants to choose a callback. The `initialized` flag holds back
 * the loaded queries until the start has finished.
 */
#include "monetisation/mediation_ads_controller.h"

#include <utility>

#include "platform/engine.h"
#include "platform/log.h"
#include "shell/game.h"
#include "shell/user_preferences.h"

namespace {

using platform::AdsConfiguration;
using platform::AdsConsentMode;
using platform::AdsConsentState;

AdsConsentState ConsentState(bool obtained) {
    return obtained ? AdsConsentState::Obtained : AdsConsentState::Withheld;
}

// Only the consent part; every other setting keeps the SDK's default.
AdsConfiguration ConsentConfiguration(bool obtained) {
    AdsConfiguration configuration;
    configuration.consentRequired = true;
    configuration.consentMode = AdsConsentMode::Simple;
    // Both the start and later reconfigurations are built here, so an answer maps to the same
    // consent state in each.
    configuration.nonIabConsentState = ConsentState(obtained);
    return configuration;
}

// Calling an empty std::function throws, and a callback stays empty until someone sets it.
void Invoke(const AdsCallback& callback) {
    if (callback) {
        callback();
    }
}

}  // namespace

// Replaces the whole callback, as the other setters do. To keep the handlers already there, read
// the current one first and join the two with CombineAdsCallbacks.
void MediationAdsController::SetOnRewardedAdWatched(AdsCallback callback) {
    _onRewardedAdWatched = std::move(callback);
}

void MediationAdsController::SetOnRewardedAdClosed(AdsCallback callback) {
    _onRewardedAdClosed = std::move(callback);
}

void MediationAdsController::SetOnRewardedAdStarted(AdsCallback callback) {
    _onRewardedAdStarted = std::move(callback);
}

void MediationAdsController::SetOnInterstitialAdClosed(AdsCallback callback) {
    _onInterstitialAdClosed = std::move(callback);
}

void MediationAdsController::OnCreate() {
    if (auto* found = GetEngine().FindFirst<platform::AdsBridge>()) {
        binding = found;
    } else {
        Object().AddComponent<platform::AdsBridge>();
    }
    const auto log = [this](const char* name, std::string prefix) {
        // The handler outlives this helper call, so it takes ownership of the prefix. OnNoAd for
        // the banner logs "onNoAd event: BannerPlacement".
        ReceiveMessage(name, [prefix = std::move(prefix)](const std::string& argument) {
            platform::Log::Info(prefix + argument);
        });
    };
    log("OnHaveAd", "onHaveAd event: ");
    log("OnHaveAdOnMultiSizeBanner", "onHaveAdOnMultiSizeBanner event: ");
    log("OnNoAd", "onNoAd event: ");
    log("OnPauseForAd", "onPauseForAd event: ");
    log("OnShowingEmpty", "onShowingEmpty event: ");
    log("OnObtainedAdRules", "onObtainedAdRules event: ");
    ReceiveMessage("OnResumeAfterAd",
                   [this](const std::string& placement) { OnResumeAfterAd(placement); });
    ReceiveMessage("OnUserEarnedIncentive",
                   [this](const std::string& placement) { OnUserEarnedIncentive(placement); });
}

bool MediationAdsController::InterstitialAdLoaded() const {
    // `initialized` is tested first, so the SDK is not asked about a placement before Initialize
    // has created it.
    return initialized && platform::Ads::HasAd(interstitialPlacement);
}

bool MediationAdsController::RewardedAdLoaded() const {
    return initialized && platform::Ads::HasAd(rewardedPlacement);
}

void MediationAdsController::Initialize() {
    if (initialized) {
        if (!consentObtained) {
            Reconfigure(true);
        }
        return;
    }
    // The SDK hears only what the player answered: consent stays withheld until they agree.
    const bool accepted = Game::UserPreferences()->PlayerData().RODOAccepted;
    AdsConfiguration configuration = ConsentConfiguration(accepted);
    configuration.debugShakeGesture = false;
    configuration.geolocation = false;
    configuration.testModeAccountId = kTestModeAccountId;
    // The object's name tells the SDK where to send its messages, so this must be the object whose
    // handlers OnCreate registered.
    platform::Ads::Start(Object().Name(), configuration);
    // Has its own flag, so a start that is repeated after the placements were made does not create
    // them twice.
    if (!placementsCreated) {
        CreatePlacements();
    }
    version = platform::Ads::Version();
    platform::Log::Info("Advertising SDK version: " + version);
    // Set only after the start and the placements are done, because the loaded queries rely on it.
    initialized = true;
    consentObtained = accepted;
}

void MediationAdsController::CreatePlacements() {
    using platform::AdsPlacementSize;
    // A placement has to exist before the reload and alignment calls can refer to it by name.
    platform::Ads::CreatePlacement(interstitialPlacement, AdsPlacementSize::FullScreen);
    platform::Ads::StartAutomaticReload(interstitialPlacement);
    platform::Ads::CreatePlacement(rewardedPlacement, AdsPlacementSize::RewardedVideo);
    platform::Ads::StartAutomaticReload(rewardedPlacement);
    platform::Ads::CreatePlacement(bannerPlacement, AdsPlacementSize::Banner320x53);
    platform::Ads::SetAlignment(bannerPlacement, platform::AdsAlignment::BottomCenter);
    platform::Ads::StartAutomaticReload(bannerPlacement);
    placementsCreated = true;
}

void MediationAdsController::Reconfigure(bool status) {
    platform::Ads::Reconfigure(ConsentConfiguration(status));
    // Records what the SDK was last told, which is what Initialize looks at when it is called
    // again.
    consentObtained = status;
}

void MediationAdsController::ShowInterstitialAd() {
    if (!platform::Ads::HasAd(interstitialPlacement)) {
        return;
    }
    platform::Ads::ShowPlacement(interstitialPlacement);
    Invoke(_onRewardedAdStarted);
}

void MediationAdsController::ShowRewardedAd() {
    // Without a loaded ad nothing happens and no callback follows, so callers should ask
    // RewardedAdLoaded before waiting for a result.
    if (platform::Ads::HasAd(rewardedPlacement)) {
        platform::Ads::ShowPlacement(rewardedPlacement);
    }
}

void MediationAdsController::ShowBannerAd() {
    platform::Ads::ShowPlacement(bannerPlacement);
}

void MediationAdsController::DismissBannerAd() {
    platform::Ads::RemovePlacement(bannerPlacement);
}

void MediationAdsController::OnResumeAfterAd(const std::string& placement) {
    // Closing a rewarded ad does not mean the reward was earned; that arrives separately through
    // OnUserEarnedIncentive. Other placement names, the banner's included, are ignored.
    if (placement == rewardedPlacement) {
        Invoke(_onRewardedAdClosed);
    } else if (placement == interstitialPlacement) {
        Invoke(_onInterstitialAdClosed);
    }
}

void MediationAdsController::OnUserEarnedIncentive(const std::string& placement) {
    platform::Log::Info("OnUserEarnedIncentive: " + placement);
    // The message is logged for whichever placement it names, but only the rewarded one leads to
    // the watched callback.
    if (placement == rewardedPlacement) {
        Invoke(_onRewardedAdWatched);
    }
}
