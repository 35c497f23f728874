#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads.h"
#include "platform/ads_backend.h"

namespace platform {

struct HeadlessAdsSettings {
    // The share of loads that get an ad, 0 to 1, spread evenly (0.5: every second load); 0
    // means no ad ever, so every HasAd answers false.
    double fill = 1;
    // Scaled seconds from a load request to its answer.
    float loadSeconds = 1;
    // Reloading placements ask again after an answer without an ad. Off, that answer ends their
    // reloading, as for a network with no ads for the app at all: each says so once.
    bool reloadWithoutFill = true;
};

// The stand-in SDK without a screen: placements load after loadSeconds and are filled as the
// settings say, a full-screen ad stays on view until Close, a shown banner stays until Remove.
// Reloading placements load again after every closed full-screen ad and, unless the settings
// say otherwise, after every answer without an ad. It records what the game asked of it, so tests
// read it back; the consent state it holds is the last one any configuration set.
class HeadlessAds : public AdsBackend {
  public:
    static constexpr const char* kVersion = "Zarvello house ads 1.0";

    explicit HeadlessAds(HeadlessAdsSettings settings = {});

    void Start(const AdsConfiguration& configuration) override;
    void Reconfigure(const AdsConfiguration& configuration) override;
    Vec2 CreatePlacement(std::string_view placement, AdsPlacementSize size) override;
    void StartAutomaticReload(std::string_view placement) override;
    void SetAlignment(std::string_view placement, AdsAlignment alignment) override;
    bool HasAd(std::string_view placement) override;
    bool Show(std::string_view placement) override;
    void Remove(std::string_view placement) override;
    std::string Version() override { return kVersion; }
    std::vector<AdsNotification> Update(float deltaSeconds) override;
    std::optional<double> NextChangeIn() const override;

    // The player closes the full-screen ad on view: "OnResumeAfterAd", after
    // "OnUserEarnedIncentive" for a rewarded video. False when none is on view.
    bool Close();
    // The full-screen placement on view, if any.
    std::optional<std::string> FullScreenOnView() const;
    // Whether the banner placement is on the screen now (shown and loaded).
    bool BannerOnView(std::string_view placement) const;

    // What the game asked.
    const std::vector<AdsConfiguration>& Starts() const { return starts_; }
    const std::vector<AdsConfiguration>& Reconfigurations() const { return reconfigurations_; }
    // Placement names in creation order.
    const std::vector<std::string>& Created() const { return created_; }
    // Every Show request, with or without success.
    const std::vector<std::string>& ShowRequests() const { return showRequests_; }
    // The consent state the SDK holds now; none before any configuration set one.
    std::optional<AdsConsentState> HeldConsent() const { return heldConsent_; }

  protected:
    struct Placement {
        AdsPlacementSize size = AdsPlacementSize::FullScreen;
        AdsAlignment alignment = AdsAlignment::BottomCenter;
        bool reloading = false;
        bool loaded = false;
        // Set while a load waits for its answer.
        std::optional<float> loadLeft;
        // A banner asked to show, or a full-screen ad on view.
        bool showing = false;
    };

    const std::map<std::string, Placement, std::less<>>& Placements() const { return placements_; }
    // After every change of what is on view, for a backend that draws it.
    virtual void ViewChanged() {}

  private:
    Placement& Find(std::string_view placement);
    void Load(Placement& placement);
    void Notify(std::string handler, std::string argument);
    void Hold(const AdsConfiguration& configuration);

    HeadlessAdsSettings settings_;
    std::map<std::string, Placement, std::less<>> placements_;
    std::vector<AdsNotification> pending_;
    std::int64_t loads_ = 0;

    std::vector<AdsConfiguration> starts_;
    std::vector<AdsConfiguration> reconfigurations_;
    std::vector<std::string> created_;
    std::vector<std::string> showRequests_;
    std::optional<AdsConsentState> heldConsent_;
};

}  // namespace platform
