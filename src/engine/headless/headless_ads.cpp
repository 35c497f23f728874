/*
 * Simulates an ad service in memory, with load times and a fill rate taken from the settings.
 * Placements are created by name, loaded on a countdown that Update advances, put on view by Show
 * and taken off by Remove for banners or Close for full-screen ads. Notifications are not
 * delivered when they arise: they queue up in order until the next Update returns them. At most
 * one full-screen ad is on view at a time.
 */
#include "engine/headless/headless_ads.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/errors.h"

namespace platform {

namespace {
// Every size but the one banner counts as full-screen, so a newly added size would too.
bool IsFullScreen(AdsPlacementSize size) {
    return size != AdsPlacementSize::Banner320x53;
}
}  // namespace

HeadlessAds::HeadlessAds(HeadlessAdsSettings settings) : settings_(settings) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(settings_.fill >= 0 && settings_.fill <= 1)) {
        throw ArgumentError("An ad fill must lie between 0 and 1");
    }
    if (!std::isfinite(settings_.loadSeconds) || settings_.loadSeconds < 0) {
        throw ArgumentError("An ad load time must be a number of seconds, 0 or more");
    }
}

void HeadlessAds::Start(const AdsConfiguration& configuration) {
    starts_.push_back(configuration);
    Hold(configuration);
    // No rules server stands behind the house ads.
    Notify("OnObtainedAdRules", "false");
}

void HeadlessAds::Reconfigure(const AdsConfiguration& configuration) {
    reconfigurations_.push_back(configuration);
    Hold(configuration);
}

Vec2 HeadlessAds::CreatePlacement(std::string_view placement, AdsPlacementSize size) {
    if (placements_.contains(placement)) {
        throw ArgumentError("The ad placement '" + std::string(placement) + "' exists already");
    }
    Placement created;
    created.size = size;
    placements_.emplace(std::string(placement), created);
    created_.emplace_back(placement);
    return size == AdsPlacementSize::Banner320x53 ? kBannerSizeDp : Vec2{};
}

// A load already under way keeps its remaining time. A full-screen ad on view gets its next load
// from Close instead.
void HeadlessAds::StartAutomaticReload(std::string_view placement) {
    Placement& found = Find(placement);
    found.reloading = true;
    if (!found.loaded && !found.loadLeft && !found.showing) {
        Load(found);
    }
}

void HeadlessAds::SetAlignment(std::string_view placement, AdsAlignment alignment) {
    Find(placement).alignment = alignment;
    ViewChanged();
}

// A banner still counts as available while it is on view; a full-screen ad does not.
bool HeadlessAds::HasAd(std::string_view placement) {
    const Placement& found = Find(placement);
    return found.loaded && !(IsFullScreen(found.size) && found.showing);
}

bool HeadlessAds::Show(std::string_view placement) {
    // Recorded before the lookup, so a request for an unknown placement is kept even though Find
    // then throws.
    showRequests_.emplace_back(placement);
    Placement& found = Find(placement);
    if (!IsFullScreen(found.size)) {
        // A banner may be shown before it has an ad; the result says whether one is there yet, and
        // Update reports the view change once it fills.
        found.showing = true;
        ViewChanged();
        return found.loaded;
    }
    if (!found.loaded || FullScreenOnView()) {
        Notify("OnShowingEmpty", std::string(placement));
        return false;
    }
    // Showing uses up a full-screen ad, so the placement needs another load before it can be shown
    // again.
    found.loaded = false;
    found.showing = true;
    Notify("OnPauseForAd", std::string(placement));
    ViewChanged();
    return true;
}

void HeadlessAds::Remove(std::string_view placement) {
    Placement& found = Find(placement);
    // A full-screen ad ignores this call and stays until Close. A removed banner keeps its loaded
    // ad for the next Show.
    if (!IsFullScreen(found.size)) {
        found.showing = false;
        ViewChanged();
    }
}

std::vector<AdsNotification> HeadlessAds::Update(float deltaSeconds) {
    bool changed = false;
    for (auto& [name, placement] : placements_) {
        if (!placement.loadLeft) {
            continue;
        }
        *placement.loadLeft -= deltaSeconds;
        if (*placement.loadLeft > 0) {
            continue;
        }
        placement.loadLeft.reset();
        ++loads_;
        const double fill = settings_.fill;
        // Spreads the fills evenly without randomness: a load fills when the running total of
        // loads times fill passes a whole number. With a fill of 0.5, load 1 goes from 0 to 0.5
        // and stays empty, and load 2 reaches 1 and fills. The count is shared by all placements.
        const bool filled = std::floor(static_cast<double>(loads_) * fill) >
                            std::floor(static_cast<double>(loads_ - 1) * fill);
        if (filled) {
            placement.loaded = true;
            Notify("OnHaveAd", name);
            changed = changed || placement.showing;
        } else {
            Notify("OnNoAd", name);
            if (placement.reloading && settings_.reloadWithoutFill) {
                // The new countdown starts at the full load time and is first reduced by the next
                // Update, even when the load time is 0.
                Load(placement);
            }
        }
    }
    if (changed) {
        ViewChanged();
    }
    return std::exchange(pending_, {});
}

std::optional<double> HeadlessAds::NextChangeIn() const {
    if (!pending_.empty()) {
        return 0.0;
    }
    std::optional<double> soonest;
    for (const auto& [name, placement] : placements_) {
        if (placement.loadLeft && (!soonest || *placement.loadLeft < *soonest)) {
            soonest = std::max(0.0, static_cast<double>(*placement.loadLeft));
        }
    }
    return soonest;
}

bool HeadlessAds::Close() {
    for (auto& [name, placement] : placements_) {
        if (!IsFullScreen(placement.size) || !placement.showing) {
            continue;
        }
        placement.showing = false;
        // The reward is queued before the resume notice, so the game hears of it first.
        if (placement.size == AdsPlacementSize::RewardedVideo) {
            Notify("OnUserEarnedIncentive", name);
        }
        Notify("OnResumeAfterAd", name);
        if (placement.reloading) {
            Load(placement);
        }
        ViewChanged();
        return true;
    }
    return false;
}

std::optional<std::string> HeadlessAds::FullScreenOnView() const {
    for (const auto& [name, placement] : placements_) {
        if (IsFullScreen(placement.size) && placement.showing) {
            return name;
        }
    }
    return std::nullopt;
}

// An unknown name simply gives false here, whereas Find throws.
bool HeadlessAds::BannerOnView(std::string_view placement) const {
    const auto found = placements_.find(placement);
    return found != placements_.end() && !IsFullScreen(found->second.size) &&
           found->second.showing && found->second.loaded;
}

HeadlessAds::Placement& HeadlessAds::Find(std::string_view placement) {
    const auto found = placements_.find(placement);
    if (found == placements_.end()) {
        throw ArgumentError("There is no ad placement '" + std::string(placement) + "'");
    }
    return found->second;
}

void HeadlessAds::Load(Placement& placement) {
    placement.loadLeft = settings_.loadSeconds;
}

void HeadlessAds::Notify(std::string handler, std::string argument) {
    pending_.push_back({std::move(handler), std::move(argument)});
}

void HeadlessAds::Hold(const AdsConfiguration& configuration) {
    // A configuration without a consent state leaves the one held earlier in place.
    if (configuration.nonIabConsentState) {
        heldConsent_ = configuration.nonIabConsentState;
    }
}

}  // namespace platform
