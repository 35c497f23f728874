// The advertising SDK seam and its two stand-ins: the headless one and the house ads.
#include "platform/ads.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/headless_ads.h"
#include "engine/headless/house_ads.h"
#include "platform/ads_backend.h"
#include "platform/engine.h"
#include "platform/render2d.h"
#include "platform/ui.h"

namespace ads_test {

using platform::AdsNotification;
using platform::AdsPlacementSize;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace Ads = platform::Ads;

// Frame length in seconds. Loads of one second are checked after nine and after eleven frames
// rather than at exactly ten, so the rounding in a sum of 0.1f steps cannot decide a test.
constexpr float kTenth = 0.1f;

// Sets the consent and leaves the other fields at their defaults, so that a test can compare it
// with a configuration that says nothing about consent.
platform::AdsConfiguration WithConsent(platform::AdsConsentState state) {
    platform::AdsConfiguration configuration;
    configuration.nonIabConsentState = state;
    return configuration;
}

// Writes every notification that reaches its object as "<handler>(<argument>)".
class Target : public platform::Component {
  public:
    // In order of arrival. Tests clear it between steps and then compare the whole list, so an
    // extra or misplaced notification fails them too.
    std::vector<std::string> heard;

  protected:
    void OnCreate() override {
        for (const char* name : {"OnHaveAd", "OnNoAd", "OnPauseForAd", "OnResumeAfterAd",
                                 "OnShowingEmpty", "OnUserEarnedIncentive", "OnObtainedAdRules"}) {
            // The handler keeps the bare pointer from the loop, which is fine because it points to
            // a string literal that outlives the component.
            ReceiveMessage(name, [this, name](const std::string& argument) {
                heard.push_back(std::string(name) + "(" + argument + ")");
            });
        }
    }
};

// The members depend on their order: the engine must exist before the object is created in it, and
// the object before its component. The engine is destroyed after the shared backend pointer
// declared below it.
class AdsSeam : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    platform::SceneObject& object = engine.CreateObject("AdsTarget");
    Target& target = object.AddComponent<Target>();
    std::shared_ptr<platform::HeadlessAds> sdk;

    // Installs a stand-in loading in a second, starts it and creates the placements.
    void Start(platform::HeadlessAdsSettings settings = {.fill = 1, .loadSeconds = 1}) {
        sdk = std::make_shared<platform::HeadlessAds>(settings);
        // The backend has to be in place before Ads::Start, since installing one afterwards leaves
        // the service unstarted.
        Ads::SetBackend(sdk);
        object.AddComponent<platform::AdsBridge>();
        // The name is that of the object created above, which is how notifications find the Target
        // component on it.
        Ads::Start("AdsTarget", {});
        Ads::CreatePlacement("Full", AdsPlacementSize::FullScreen);
        Ads::CreatePlacement("Video", AdsPlacementSize::RewardedVideo);
        EXPECT_EQ(Ads::CreatePlacement("Banner", AdsPlacementSize::Banner320x53),
                  platform::kBannerSizeDp);
        // The start itself raises OnObtainedAdRules(false). One frame delivers it and the clear
        // drops it, so a test sees just the notifications it causes.
        Frames(1);
        target.heard.clear();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kTenth);
        }
    }
};

TEST_F(AdsSeam, NothingButTheVersionAnswersBeforeTheStart) {
    // The engine already holds a backend here, so these calls fail because Start has not been
    // called, not because there is nothing to ask.
    EXPECT_THROW(Ads::HasAd("Full"), platform::InvalidOperationError);
    EXPECT_THROW(Ads::ShowPlacement("Full"), platform::InvalidOperationError);
    EXPECT_THROW(Ads::CreatePlacement("Full", AdsPlacementSize::FullScreen),
                 platform::InvalidOperationError);
    EXPECT_EQ(Ads::Version(), platform::HeadlessAds::kVersion);
    EXPECT_THROW(Ads::SetBackend(nullptr), platform::ArgumentError);
}

TEST_F(AdsSeam, UnknownOrDoubledPlacementsAreRefusedByName) {
    Start();
    // Placement names are case-sensitive: "full" is unknown although "Full" exists. Once the
    // service is started the error is an ArgumentError, no longer the InvalidOperationError of an
    // early call.
    EXPECT_THROW(Ads::HasAd("full"), platform::ArgumentError);
    EXPECT_THROW(Ads::CreatePlacement("Full", AdsPlacementSize::FullScreen),
                 platform::ArgumentError);
}

TEST_F(AdsSeam, APlacementLoadsAfterTheLoadTimeAndTheTargetHearsOfIt) {
    Start();
    Ads::StartAutomaticReload("Full");
    // Nine frames are 0.9 s, just short of the one-second load; the two after the check bring it
    // to 1.1 s.
    Frames(9);
    EXPECT_FALSE(Ads::HasAd("Full"));
    Frames(2);
    EXPECT_TRUE(Ads::HasAd("Full"));
    EXPECT_THAT(target.heard, ElementsAre("OnHaveAd(Full)"));
    EXPECT_FALSE(Ads::HasAd("Video")) << "nothing loads without reloading";
}

TEST_F(AdsSeam, AFullScreenAdStaysOnViewUntilClosedThenLoadsAgain) {
    Start();
    Ads::StartAutomaticReload("Full");
    Frames(11);
    // Drops the OnHaveAd(Full) of the load, so that the next list starts with the showing.
    target.heard.clear();

    EXPECT_TRUE(Ads::ShowPlacement("Full"));
    EXPECT_FALSE(Ads::HasAd("Full")) << "the ad on view is used up";
    // The first show used up the loaded ad, so the second finds none. It returns false and also
    // raises the OnShowingEmpty expected below.
    EXPECT_FALSE(Ads::ShowPlacement("Full"));
    EXPECT_EQ(sdk->FullScreenOnView(), "Full");
    // Notifications are queued and reach the target with a frame, so the list can be compared only
    // after a step.
    Frames(1);
    EXPECT_THAT(target.heard, ElementsAre("OnPauseForAd(Full)", "OnShowingEmpty(Full)"));

    target.heard.clear();
    ASSERT_TRUE(sdk->Close());
    EXPECT_FALSE(sdk->Close()) << "nothing left on view";
    Frames(1);
    EXPECT_THAT(target.heard, ElementsAre("OnResumeAfterAd(Full)"));
    // With the frame before it, eleven frames have passed since the close. That is 1.1 s, enough
    // for a one-second load even if it begins at the close.
    Frames(10);
    EXPECT_TRUE(Ads::HasAd("Full")) << "reloaded";
}

TEST_F(AdsSeam, AClosedRewardedVideoEarnsItsIncentiveFirst) {
    Start();
    Ads::StartAutomaticReload("Video");
    Frames(11);
    target.heard.clear();
    ASSERT_TRUE(Ads::ShowPlacement("Video"));
    // No frame runs between the show and the close, so the three notifications arrive together in
    // the next one. They must still come in the order they were raised, the incentive before the
    // resume.
    sdk->Close();
    Frames(1);
    EXPECT_THAT(target.heard, ElementsAre("OnPauseForAd(Video)", "OnUserEarnedIncentive(Video)",
                                          "OnResumeAfterAd(Video)"));
}

TEST_F(AdsSeam, ABannerAskedForBeforeItLoadsComesOnViewOnceItHasAndLeavesWhenRemoved) {
    Start();
    Ads::StartAutomaticReload("Banner");
    // The answer is false because nothing has loaded, but the request is remembered: no second
    // call to ShowPlacement follows, and the banner is on view after the load.
    EXPECT_FALSE(Ads::ShowPlacement("Banner"));
    EXPECT_FALSE(sdk->BannerOnView("Banner"));
    Frames(11);
    EXPECT_TRUE(sdk->BannerOnView("Banner"));
    // A banner on view still counts as an ad the placement has, unlike a full-screen ad, which is
    // used up when shown.
    EXPECT_TRUE(Ads::HasAd("Banner"));
    Ads::RemovePlacement("Banner");
    EXPECT_FALSE(sdk->BannerOnView("Banner"));
}

TEST_F(AdsSeam, TheFillDecidesWhichLoadsGetAnAd) {
    struct Case {
        double fill;
        std::vector<bool> filled;
    };
    // A fill of 0.5 is expected to spread evenly and predictably: of four loads, the second and
    // the fourth get an ad.
    const Case cases[] = {
        {1, {true, true, true, true}},
        {0, {false, false, false, false}},
        {0.5, {false, true, false, true}},
    };
    for (const Case& c : cases) {
        platform::Engine run{{.seed = 1, .echoLog = false}};
        auto sdk = std::make_shared<platform::HeadlessAds>(
            platform::HeadlessAdsSettings{.fill = c.fill, .loadSeconds = 0});
        sdk->Start({});
        sdk->CreatePlacement("Full", AdsPlacementSize::FullScreen);
        sdk->StartAutomaticReload("Full");
        std::vector<bool> filled;
        for (std::size_t i = 0; i < c.filled.size(); ++i) {
            sdk->Update(kTenth);
            filled.push_back(sdk->HasAd("Full"));
            // A loaded ad must be used up, or it would still be there after the next update and
            // hide that load's result. With a fill of 0.5, update 1 gives none, update 2 gives one
            // that is shown and closed, and update 3 gives none again.
            if (sdk->HasAd("Full")) {
                sdk->Show("Full");
                sdk->Close();
            }
        }
        EXPECT_EQ(filled, c.filled) << "fill " << c.fill;
    }
    // The cases above have shown that 0 and 1 are accepted as fill and 0 as load time; these
    // values lie just outside those ranges.
    EXPECT_THROW(platform::HeadlessAds({.fill = 1.5, .loadSeconds = 1}), platform::ArgumentError);
    EXPECT_THROW(platform::HeadlessAds({.fill = 1, .loadSeconds = -1}), platform::ArgumentError);
}

TEST_F(AdsSeam, WithoutFillNothingEverLoadsAndEveryAnswerSaysSo) {
    Start({.fill = 0, .loadSeconds = 1});
    Ads::StartAutomaticReload("Full");
    // 31 frames are 3.1 s, room for three loads of one second. Each ends without an ad and is
    // followed by another try, hence three notifications.
    Frames(31);
    EXPECT_FALSE(Ads::HasAd("Full"));
    EXPECT_THAT(target.heard, ElementsAre("OnNoAd(Full)", "OnNoAd(Full)", "OnNoAd(Full)"));
}

TEST_F(AdsSeam, WithoutReloadsAfterNoFillEachPlacementSaysSoOnceAndAClosedAdStillReloads) {
    Start({.fill = 0, .loadSeconds = 1, .reloadWithoutFill = false});
    Ads::StartAutomaticReload("Full");
    // 6.1 s would be room for six tries, so a single OnNoAd shows that the first one was not
    // repeated.
    Frames(61);
    EXPECT_FALSE(Ads::HasAd("Full"));
    EXPECT_THAT(target.heard, ElementsAre("OnNoAd(Full)"));

    target.heard.clear();
    // Starts over with a new backend. It has no placements yet, so the same names can be created
    // again without being refused as doubled.
    Start({.fill = 1, .loadSeconds = 1, .reloadWithoutFill = false});
    Ads::StartAutomaticReload("Full");
    Frames(11);
    ASSERT_TRUE(Ads::HasAd("Full"));
    Ads::ShowPlacement("Full");
    ASSERT_TRUE(sdk->Close());
    // The setting stops the retry after a load without an ad. A load that follows a closed ad
    // still takes place, so the placement is full again after 1.1 s.
    Frames(11);
    EXPECT_TRUE(Ads::HasAd("Full"));
}

TEST_F(AdsSeam, TheHeldConsentIsTheLastOneAnyConfigurationSet) {
    sdk = std::make_shared<platform::HeadlessAds>();
    Ads::SetBackend(sdk);
    EXPECT_EQ(sdk->HeldConsent(), std::nullopt);
    Ads::Start("AdsTarget", WithConsent(platform::AdsConsentState::Withheld));
    EXPECT_EQ(sdk->HeldConsent(), platform::AdsConsentState::Withheld);
    // Changes another field and leaves the consent unset. That must not clear the Withheld held
    // from the start.
    platform::AdsConfiguration other;
    other.geolocation = false;
    Ads::Reconfigure(other);
    EXPECT_EQ(sdk->HeldConsent(), platform::AdsConsentState::Withheld);
    Ads::Reconfigure(WithConsent(platform::AdsConsentState::Obtained));
    EXPECT_EQ(sdk->HeldConsent(), platform::AdsConsentState::Obtained);
    // The configuration given to Start is recorded apart from the later ones, so the three calls
    // show up as one start and two reconfigurations.
    EXPECT_EQ(sdk->Starts().size(), 1u);
    EXPECT_EQ(sdk->Reconfigurations().size(), 2u);
}

TEST_F(AdsSeam, NotificationsWaitForABridgeAndReachTheTargetOnceAFrame) {
    sdk = std::make_shared<platform::HeadlessAds>(
        platform::HeadlessAdsSettings{.fill = 1, .loadSeconds = 0});
    Ads::SetBackend(sdk);
    Ads::Start("AdsTarget", {});
    // The start has already raised OnObtainedAdRules, but nothing carries it to the target. It is
    // kept, not lost: it comes first in the list expected at the end.
    Frames(3);
    EXPECT_THAT(target.heard, IsEmpty()) << "no bridge in the scene";

    object.AddComponent<platform::AdsBridge>();
    // Two bridges in the scene must not double the notifications. Whichever takes one from the
    // backend, the target hears it once.
    engine.CreateObject("Second").AddComponent<platform::AdsBridge>();
    Ads::CreatePlacement("Full", AdsPlacementSize::FullScreen);
    Ads::StartAutomaticReload("Full");
    Frames(2);
    EXPECT_THAT(target.heard, ElementsAre("OnObtainedAdRules(false)", "OnHaveAd(Full)"));
}

TEST_F(AdsSeam, AnotherBackendIsNotStartedUntilTheNextStart) {
    Start();
    // The started state does not carry over to a new backend, so a call that was valid a line
    // earlier is refused until Ads::Start is called again.
    Ads::SetBackend(std::make_shared<platform::HeadlessAds>());
    EXPECT_THROW(Ads::HasAd("Full"), platform::InvalidOperationError);
}

// The house ads' views, as the window shows them.
class HouseAdViews : public AdsSeam {
  protected:
    std::shared_ptr<platform::HouseAds> house;

    // Replaces Start() for these tests, so the inherited sdk stays null. No frame is run and
    // nothing is cleared here, which is why lists of what was heard begin with OnObtainedAdRules.
    // Loads take half a second, so six frames are enough.
    void SetUp() override {
        house = std::make_shared<platform::HouseAds>(
            platform::HouseAdsSettings{.ads = {.fill = 1, .loadSeconds = 0.5f}, .messages = [] {
                                           return std::vector<std::string>{"Tip one", "Tip two"};
                                       }});
        Ads::SetBackend(house);
        object.AddComponent<platform::AdsBridge>();
        Ads::Start("AdsTarget", {});
        Ads::CreatePlacement("Full", AdsPlacementSize::FullScreen);
        Ads::CreatePlacement("Banner", AdsPlacementSize::Banner320x53);
        Ads::StartAutomaticReload("Full");
        Ads::StartAutomaticReload("Banner");
    }

    // Finds the text in either kind of view: below "Strip" if the root has such a child, otherwise
    // directly below the root. The reference points into the Text component and is good only as
    // long as that view exists.
    const std::string& MessageOf(const char* root) {
        platform::SceneObject* view = engine.FindObject(root);
        EXPECT_NE(view, nullptr) << root;
        platform::SceneObject* message = view->FindChild("Strip")
                                             ? view->FindChild("Strip")->FindChild("Message")
                                             : view->FindChild("Message");
        return message->GetComponent<platform::Text>()->text;
    }
};

TEST_F(HouseAdViews, TheBannerIsAStripAtTheBottomCentreOfTheLayoutWithTheNextMessage) {
    Ads::ShowPlacement("Banner");
    EXPECT_EQ(engine.FindObject(platform::HouseAds::kBannerObject), nullptr) << "not loaded yet";
    Frames(6);
    platform::SceneObject* banner = engine.FindObject(platform::HouseAds::kBannerObject);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(MessageOf(platform::HouseAds::kBannerObject), "Tip one");

    const struct {
        int width, height;
    } screens[] = {{1080, 1920}, {540, 960}, {1920, 1080}, {1024, 768}, {1080, 2400}};
    for (const auto& screen : screens) {
        // The same banner object is measured again on each screen without a frame between, so its
        // rectangle has to follow the current size at once.
        platform::Screen::SetSize(screen.width, screen.height);
        const auto strip = platform::UI::ScreenRectOf(*banner->FindChild("Strip"));
        ASSERT_TRUE(strip);
        // A landscape screen lays out the landscape layout, the banner the same size in it.
        const platform::Vec2 layout = platform::UI::LayoutSizeFor(
            {static_cast<float>(screen.width), static_cast<float>(screen.height)});
        // The smaller ratio fits the whole layout on the screen, and the space left over is split
        // evenly. A 1080x1920 layout on a 1080x2400 screen, for instance, would get the scale
        // min(1, 1.25) = 1 and a bottom edge at 240.
        const float scale = std::min(screen.width / layout.x, screen.height / layout.y);
        const float layoutBottom = (screen.height - layout.y * scale) / 2;
        EXPECT_NEAR(strip->Size().x, 960 * scale, 0.01f) << screen.width << "x" << screen.height;
        EXPECT_NEAR(strip->Size().y, platform::kBannerStripHeight * scale, 0.01f);
        EXPECT_NEAR(strip->min.y, layoutBottom, 0.01f);
        EXPECT_NEAR(strip->Centre().x, screen.width / 2.0f, 0.01f);
    }

    Ads::RemovePlacement("Banner");
    Frames(1);
    EXPECT_EQ(engine.FindObject(platform::HouseAds::kBannerObject), nullptr);
    // Removing took the banner off view but did not forget the placement. Showing it again builds
    // a view at once, with the second message of the list.
    Ads::ShowPlacement("Banner");
    EXPECT_EQ(MessageOf(platform::HouseAds::kBannerObject), "Tip two") << "one message per ad";
}

TEST_F(HouseAdViews, ABannerAlignedToTheTopSitsAtTheTopOfTheLayout) {
    Ads::SetAlignment("Banner", platform::AdsAlignment::TopCenter);
    Ads::ShowPlacement("Banner");
    Frames(6);
    // Screen y grows upwards: the top edge is at 1920 and the bottom edge at 0.
    platform::Screen::SetSize(1080, 1920);
    const auto strip = platform::UI::ScreenRectOf(
        *engine.FindObject(platform::HouseAds::kBannerObject)->FindChild("Strip"));
    ASSERT_TRUE(strip);
    EXPECT_NEAR(strip->max.y, 1920, 0.01f);
    // The banner is already on view here, so the new alignment has to move it. The strip is looked
    // up again after a frame.
    Ads::SetAlignment("Banner", platform::AdsAlignment::BottomCenter);
    Frames(1);
    EXPECT_NEAR(platform::UI::ScreenRectOf(
                    *engine.FindObject(platform::HouseAds::kBannerObject)->FindChild("Strip"))
                    ->min.y,
                0, 0.01f)
        << "moved with its placement";
}

TEST_F(HouseAdViews, TheInterstitialCoversEverythingUntilItsCloseControlIsPressed) {
    Frames(6);
    ASSERT_TRUE(Ads::ShowPlacement("Full"));
    platform::SceneObject* panel = engine.FindObject(platform::HouseAds::kInterstitialObject);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetComponent<platform::Canvas>()->sortingOrder,
              platform::HouseAds::kInterstitialOrder);
    // Hits come front first. The point is an ordinary spot on the ad, and the hit must be a direct
    // child of the panel and not something behind it.
    const std::vector<platform::SceneObject*> hits = platform::UI::RaycastAll({540, 400});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front()->Parent(), panel) << "a press anywhere lands on the ad";

    platform::SceneObject* close = panel->FindChild(platform::HouseAds::kCloseButton);
    ASSERT_NE(close, nullptr);
    // Raises the click directly, with no press simulated. The view is gone after the next frame.
    close->GetComponent<platform::Button>()->onClick.Raise();
    Frames(1);
    EXPECT_EQ(engine.FindObject(platform::HouseAds::kInterstitialObject), nullptr);
    // Everything heard since SetUp. Both loads end in the same frame, and the banner is expected
    // first although "Full" was created before it.
    EXPECT_THAT(target.heard,
                ElementsAre("OnObtainedAdRules(false)", "OnHaveAd(Banner)", "OnHaveAd(Full)",
                            "OnPauseForAd(Full)", "OnResumeAfterAd(Full)"));
}

TEST_F(HouseAdViews, TheViewsSurviveSceneLoads) {
    Ads::ShowPlacement("Banner");
    Frames(6);
    // The new scene builds nothing, so a banner object found after the load must have been carried
    // over.
    engine.RegisterScene("Next", [](platform::Engine&) {});
    engine.LoadScene("Next");
    Frames(2);
    EXPECT_NE(engine.FindObject(platform::HouseAds::kBannerObject), nullptr);
}

}  // namespace ads_test
