// The ads facade and its back end over a recording stand-in SDK.
#include "monetisation/ads_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_fixture.h"
#include "monetisation/mediation_ads_controller.h"
#include "platform/ads.h"

namespace ads_controller_test {

using platform::AdsConfiguration;
using platform::AdsConsentMode;
using platform::AdsConsentState;
using platform::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kCreated = "Quorvex: Created Ads Controller Of Type: MediationAdsController";
// Count compares whole lines for equality, so this text must match the logged line exactly. Where
// a test expects a count of 0, a stale text here would pass unnoticed.
constexpr const char* kInitializing =
    "Quorvex: Initializing Ads Controller Of Type: MediationAdsController";

// The configuration expected from a reconfiguration: the consent fields alone, with the rest at
// their defaults. ElementsAre compares whole configurations, so one more field set by the back end
// would fail the match.
AdsConfiguration ConsentOnly(AdsConsentState state) {
    AdsConfiguration configuration;
    configuration.consentRequired = true;
    configuration.consentMode = AdsConsentMode::Simple;
    configuration.nonIabConsentState = state;
    return configuration;
}

// Adds to the consent the values that are expected only in the SDK's one start. A later
// reconfiguration is compared with ConsentOnly instead, so a new start-only setting belongs here
// and not there.
AdsConfiguration StartConfiguration(AdsConsentState state) {
    AdsConfiguration configuration = ConsentOnly(state);
    configuration.debugShakeGesture = false;
    configuration.geolocation = false;
    configuration.testModeAccountId = 74;
    return configuration;
}

// Adds listeners and counters for the facade's static events. A test calls Facade first where
// creation matters, then Listen before the action whose events it counts.
class AdsFacade : public AdsFixture {
  protected:
    // How often each of the facade's static events was raised.
    int watched = 0, closed = 0, started = 0, interstitialClosed = 0, opened = 0;
    // Holds the rewarded video's two events in the sequence they came, which the counters alone
    // cannot show.
    std::vector<std::string> order;

    // Each call adds a further set of listeners, so a test calls it once; twice would count every
    // event double.
    void Listen() {
        AdsController::OnRewardedAdWatched().Add([this] {
            ++watched;
            order.push_back("watched");
        });
        AdsController::OnRewardedAdClosed().Add([this] {
            ++closed;
            order.push_back("closed");
        });
        AdsController::OnRewardedAdStarted().Add([this] { ++started; });
        AdsController::OnInterstitialAdClosed().Add([this] { ++interstitialClosed; });
        AdsController::OnInterstitialAdOpen().Add([this] { ++opened; });
    }

    // The facade with every placement loaded.
    void Loaded() {
        // The first call creates the singleton, which starts the SDK and makes the placements that
        // then load.
        Facade();
        // Loading takes 0.5 seconds in the fixture's SDK; the extra tenth keeps the result from
        // hanging on a single frame.
        Seconds(0.6f);
    }
};

// The first Facade call does all the work seen here: it picks the back end, starts the SDK with
// the stored answer as consent and makes the three placements. No frame has to run for it.
TEST_F(AdsFacade, ItsCreationStartsTheSdkOnceWithTheFreshPlayersConsentWithheld) {
    AdsController& facade = Facade();
    EXPECT_EQ(facade.Object().Name(), "AdsController (Singleton)");
    EXPECT_EQ(Count(LogLevel::Info, kCreated), 1);
    EXPECT_EQ(Count(LogLevel::Info,
                    "Advertising SDK version: " + std::string(platform::HeadlessAds::kVersion)),
              1);
    EXPECT_EQ(Count(LogLevel::Info, kInitializing), 0) << "creation itself does not log it";
    EXPECT_THAT(sdk->Starts(), ElementsAre(StartConfiguration(AdsConsentState::Withheld)));
    EXPECT_THAT(sdk->Created(),
                ElementsAre("FullscreenPlacement", "RewardedVideoAd", "BannerPlacement"));
    // The consent travels inside the start configuration, so no second message has to correct it.
    EXPECT_THAT(sdk->Reconfigurations(), IsEmpty());

    MediationAdsController& backEnd = BackEnd();
    EXPECT_TRUE(backEnd.Initialized());
    EXPECT_FALSE(backEnd.ConsentObtained());
    EXPECT_TRUE(backEnd.PlacementsCreated());
    EXPECT_EQ(backEnd.Version(), platform::HeadlessAds::kVersion);
    // Binding refers only to a bridge that was found in the scene. With none found it stays empty,
    // and the bridge is added to the facade's own object, as the next check shows.
    EXPECT_FALSE(backEnd.Binding()) << "no bridge was in the scene";
    EXPECT_NE(facade.Object().GetComponent<platform::AdsBridge>(), nullptr);

    EXPECT_EQ(&Facade(), &facade) << "one facade";
    EXPECT_EQ(sdk->Starts().size(), 1u);
}

TEST_F(AdsFacade, APlayerWhoAgreedBeforeStartsWithConsentObtained) {
    // Must be set before the first Facade call, because creation reads the answer and passes it to
    // the SDK's start.
    Player().RODOAccepted = true;
    Facade();
    EXPECT_THAT(sdk->Starts(), ElementsAre(StartConfiguration(AdsConsentState::Obtained)));
    EXPECT_TRUE(BackEnd().ConsentObtained());
}

TEST_F(AdsFacade, ABridgeInTheSceneIsTakenInsteadOfAddingOne) {
    // The bridge has to exist before BackEnd is called, since that call creates the facade and the
    // search for a bridge happens then.
    auto& bridge = engine.CreateObject("Bridge").AddComponent<platform::AdsBridge>();
    EXPECT_EQ(BackEnd().Binding().Get(), &bridge);
    EXPECT_EQ(Facade().Object().GetComponent<platform::AdsBridge>(), nullptr);
}

TEST_F(AdsFacade, InterstitialsFallOnTheSeventhAndEveryThirdCompletionAfter) {
    // A loaded interstitial is a condition of its own for CanAdBeShow; without it every row would
    // give false.
    Loaded();
    struct Case {
        int completed;
        bool show;
    };
    // True at 7 and then at each count that lies a multiple of three above it: 13 is 7 + 6, so it
    // shows, while 8, 9 and 11 fall between. Counts below 7, here 0, 6 and even -1, give false.
    const Case cases[] = {{0, false}, {6, false},  {7, true},  {8, false}, {9, false},
                          {10, true}, {11, false}, {13, true}, {16, true}, {-1, false}};
    for (const Case& c : cases) {
        Player().completedGames = c.completed;
        EXPECT_EQ(Facade().CanAdBeShow(), c.show) << c.completed << " completed";
    }
}

TEST_F(AdsFacade, NoInterstitialLoadedMeansNoChanceAndNoCatchUp) {
    Loaded();
    Player().completedGames = 7;
    // Uses up the loaded ad, so the count of 7 that would allow an interstitial is refused for
    // want of one.
    Facade().ShowInterstitialAd();
    EXPECT_FALSE(Facade().InterstitialAdLoaded()) << "the one loaded is on view";
    EXPECT_FALSE(Facade().CanAdBeShow());
    sdk->Close();
    // Lets the next interstitial load after the close, so the refusal at 8 comes from the count
    // alone.
    Seconds(0.6f);
    Player().completedGames = 8;
    EXPECT_FALSE(Facade().CanAdBeShow()) << "the missed chance waits for the next multiple";
    Player().completedGames = 10;
    EXPECT_TRUE(Facade().CanAdBeShow());
}

TEST_F(AdsFacade, InitializingAgainChangesNothingUntilConsentWasWithheld) {
    // Consent is already in place when the SDK starts, so InitializeAds logs its line and has
    // nothing to send.
    Player().RODOAccepted = true;
    Facade().InitializeAds();
    EXPECT_EQ(Count(LogLevel::Info, kInitializing), 1);
    EXPECT_THAT(sdk->Reconfigurations(), IsEmpty());

    Facade().Reconfigure(false);
    // The player's stored answer is still yes while the back end now holds no consent.
    // InitializeAds sees that difference and sends Obtained again, which makes the second of the
    // two reconfigurations.
    Facade().InitializeAds();
    EXPECT_THAT(sdk->Reconfigurations(), ElementsAre(ConsentOnly(AdsConsentState::Withheld),
                                                     ConsentOnly(AdsConsentState::Obtained)));
    EXPECT_EQ(sdk->Starts().size(), 1u) << "started once";
    EXPECT_EQ(sdk->Created().size(), 3u) << "placements made once";
    EXPECT_TRUE(BackEnd().ConsentObtained());
}

// The argument decides what is sent, not the player's stored answer: this fresh player has not
// agreed, yet Reconfigure(true) sends Obtained.
TEST_F(AdsFacade, ReconfigureSendsOnlyTheConsentAndLeavesTheStartedFlag) {
    Facade().Reconfigure(false);
    Facade().Reconfigure(true);
    EXPECT_THAT(sdk->Reconfigurations(), ElementsAre(ConsentOnly(AdsConsentState::Withheld),
                                                     ConsentOnly(AdsConsentState::Obtained)));
    EXPECT_TRUE(BackEnd().ConsentObtained());
    EXPECT_TRUE(BackEnd().Initialized());
    EXPECT_EQ(sdk->HeldConsent(), AdsConsentState::Obtained);
}

TEST_F(AdsFacade, NotificationsLogAndRaiseByTheirPlacement) {
    Facade();
    Listen();
    struct Case {
        const char* handler;
        const char* argument;
        const char* logged;  // empty: no line
        int watched, closed, interstitialClosed;
    };
    // The argument names the placement, and it decides which event is raised: a reward counts only
    // for the rewarded video, and a resume closes either the rewarded video or the interstitial.
    // Names are matched with their case, so "fullscreenplacement" raises nothing.
    const Case cases[] = {
        {"OnHaveAd", "BannerPlacement", "onHaveAd event: BannerPlacement", 0, 0, 0},
        {"OnHaveAdOnMultiSizeBanner", "BannerPlacement",
         "onHaveAdOnMultiSizeBanner event: BannerPlacement", 0, 0, 0},
        {"OnNoAd", "FullscreenPlacement", "onNoAd event: FullscreenPlacement", 0, 0, 0},
        {"OnPauseForAd", "FullscreenPlacement", "onPauseForAd event: FullscreenPlacement", 0, 0, 0},
        {"OnShowingEmpty", "RewardedVideoAd", "onShowingEmpty event: RewardedVideoAd", 0, 0, 0},
        {"OnObtainedAdRules", "true", "onObtainedAdRules event: true", 0, 0, 0},
        {"OnUserEarnedIncentive", "RewardedVideoAd", "OnUserEarnedIncentive: RewardedVideoAd", 1, 0,
         0},
        {"OnUserEarnedIncentive", "FullscreenPlacement",
         "OnUserEarnedIncentive: FullscreenPlacement", 0, 0, 0},
        {"OnResumeAfterAd", "RewardedVideoAd", "", 0, 1, 0},
        {"OnResumeAfterAd", "FullscreenPlacement", "", 0, 0, 1},
        {"OnResumeAfterAd", "BannerPlacement", "", 0, 0, 0},
        {"OnResumeAfterAd", "fullscreenplacement", "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The log and the counters are emptied for each row, so the expected numbers belong to one
        // message and are not running totals.
        engine.Log().Clear();
        watched = closed = interstitialClosed = 0;
        EXPECT_TRUE(Facade().Object().SendMessage(c.handler, c.argument)) << c.handler;
        const auto lines = Lines(LogLevel::Info);
        // Looks at the first character, not at the pointer: an empty text means that no info line
        // at all may appear.
        if (*c.logged) {
            EXPECT_THAT(lines, ElementsAre(c.logged)) << c.handler << " " << c.argument;
        } else {
            EXPECT_THAT(lines, IsEmpty()) << c.handler << " " << c.argument;
        }
        EXPECT_EQ(watched, c.watched) << c.handler << " " << c.argument;
        EXPECT_EQ(closed, c.closed) << c.handler << " " << c.argument;
        EXPECT_EQ(interstitialClosed, c.interstitialClosed) << c.handler << " " << c.argument;
    }
}

// Listen is left out on purpose: the events are raised with nobody attached, and that must not log
// an error.
TEST_F(AdsFacade, EventsWithoutListenersAreNoFailure) {
    Facade();
    Facade().Object().SendMessage("OnResumeAfterAd", "FullscreenPlacement");
    Facade().Object().SendMessage("OnUserEarnedIncentive", "RewardedVideoAd");
    EXPECT_THAT(Lines(LogLevel::Error), IsEmpty());
}

TEST_F(AdsFacade, AnInterstitialRequestWithNothingLoadedStillWarnsAndOpens) {
    // No frame runs after creation, so no placement has had time to load.
    Facade();
    Listen();
    Facade().ShowInterstitialAd();
    EXPECT_THAT(Lines(LogLevel::Warning), ElementsAre("Showing Interstitial Ad"));
    // The warning and the open event come from the request itself; the started event needs an ad
    // that is really shown, so it stays at 0.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(started, 0);
    EXPECT_THAT(sdk->ShowRequests(), IsEmpty()) << "the back end asked first";
}

TEST_F(AdsFacade, AShownInterstitialStartsAndClosesThroughTheSdksNotifications) {
    Loaded();
    Listen();
    Facade().ShowInterstitialAd();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(sdk->FullScreenOnView(), "FullscreenPlacement");
    EXPECT_EQ(interstitialClosed, 0) << "nothing waits for the ad";
    sdk->Close();
    // The close reaches the facade through the SDK's notification, which is given two frames to
    // arrive.
    Seconds(2 * kFrame);
    EXPECT_EQ(interstitialClosed, 1);
    EXPECT_EQ(closed, 0);
}

TEST_F(AdsFacade, ARewardedVideoRaisesWatchedThenClosed) {
    Facade();
    Listen();
    // With nothing loaded the back end drops the request before the SDK hears of it. It is not
    // kept for later, so the test has to ask again after loading.
    Facade().ShowRewardedAd();
    EXPECT_THAT(sdk->ShowRequests(), IsEmpty()) << "nothing loaded yet";
    Seconds(0.6f);
    EXPECT_TRUE(Facade().RewardedAdLoaded());
    Facade().ShowRewardedAd();
    sdk->Close();
    Seconds(2 * kFrame);
    EXPECT_THAT(order, ElementsAre("watched", "closed"));
    EXPECT_EQ(started, 0) << "a rewarded video does not raise started";
}

// Unlike the two full-screen kinds, the banner request goes to the SDK straight away, and the
// banner comes on view once its ad has loaded.
TEST_F(AdsFacade, TheBannerIsAskedForWithoutAskingWhetherItLoadedAndCanBeDismissed) {
    Facade().ShowBannerAd();
    EXPECT_THAT(sdk->ShowRequests(), ElementsAre("BannerPlacement"));
    Seconds(0.6f);
    EXPECT_TRUE(sdk->BannerOnView("BannerPlacement"));
    Facade().DissmisBannerAd();
    EXPECT_FALSE(sdk->BannerOnView("BannerPlacement"));
}

TEST_F(AdsFacade, AfterQuitThereIsNoFacade) {
    Facade();
    engine.Quit();
    engine.Step(kFrame);
    // Reads Instance directly, because the Facade helper dereferences it and here it must be
    // empty.
    EXPECT_FALSE(AdsController::Instance());
}

}  // namespace ads_controller_test
