#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/scene.h"

// The advertising SDK, as the game calls it: started once with the name of the scene object
// that receives its notifications and a consent-aware configuration, then placements created by
// name and size, shown and removed. Calls reach the current engine's backend
// (platform/ads_backend.h). The SDK tells the game what happened by calling handlers of the
// target object by name (SceneObject::SendMessage) with the placement's name as the argument:
// "OnHaveAd", "OnNoAd", "OnPauseForAd", "OnResumeAfterAd", "OnShowingEmpty",
// "OnUserEarnedIncentive", "OnHaveAdOnMultiSizeBanner", and "OnObtainedAdRules" with "true" or
// "false" (whether the rules came from a server). Notifications reach the target only while an
// AdsBridge is in a loaded scene.
namespace platform {

enum class AdsConsentMode {
    // The SDK asks nothing itself: the game passes the player's answer.
    Simple,
    // The SDK runs its own consent dialogue.
    Managed,
};

enum class AdsConsentState { Obtained, Withheld };

// The SDK's configuration record. A field left empty keeps the SDK's default, so a
// reconfiguration changes only what it sets.
struct AdsConfiguration {
    std::optional<bool> consentRequired;
    std::optional<AdsConsentMode> consentMode;
    // The consent state outside the IAB framework: what the player answered.
    std::optional<AdsConsentState> nonIabConsentState;
    std::optional<bool> debugShakeGesture;
    std::optional<bool> geolocation;
    std::optional<int> testModeAccountId;

    friend bool operator==(const AdsConfiguration&, const AdsConfiguration&) = default;
};

enum class AdsPlacementSize { FullScreen, RewardedVideo, Banner320x53 };
enum class AdsAlignment { BottomCenter, TopCenter };

// A fixed banner, in density-independent units. The 1080-unit-wide UI layout is 360 of them
// wide, so a banner at the bottom of the layout covers kBannerStripHeight layout units, which
// screens keep free of anything the player needs.
inline constexpr Vec2 kBannerSizeDp{320, 53};
inline constexpr float kLayoutUnitsPerDp = 3;
inline constexpr float kBannerStripHeight = kBannerSizeDp.y * kLayoutUnitsPerDp;

// The SDK's presence in a scene: it delivers the backend's notifications, once a frame. The
// back end looks for one and adds one to its own object when there is none.
class AdsBridge : public Component {
  protected:
    void OnUpdate() override;
};

namespace Ads {

// Starts the SDK; notifications go to the first active object named `targetObject`.
void Start(std::string targetObject, const AdsConfiguration& configuration);
void Reconfigure(const AdsConfiguration& configuration);
// The calls below throw InvalidOperationError before Start, and ArgumentError for a placement
// that was never created (CreatePlacement: one created twice).
// Returns the size the SDK gives the placement, in density-independent units.
Vec2 CreatePlacement(std::string_view placement, AdsPlacementSize size);
void StartAutomaticReload(std::string_view placement);
void SetAlignment(std::string_view placement, AdsAlignment alignment);
// Whether an ad is loaded and a show would succeed now.
bool HasAd(std::string_view placement);
// Puts the placement on view: a full-screen ad only when one is loaded, a banner as soon as
// one is. False when nothing could be shown now.
bool ShowPlacement(std::string_view placement);
// Takes the placement off the screen.
void RemovePlacement(std::string_view placement);
std::string Version();
// Scaled seconds until the SDK has news for the game, if any; none before Start.
std::optional<double> NextChangeIn();

}  // namespace Ads

}  // namespace platform
