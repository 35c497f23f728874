#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads.h"

namespace platform {

// A by-name call for the SDK's target object.
struct AdsNotification {
    std::string handler;
    std::string argument;

    friend bool operator==(const AdsNotification&, const AdsNotification&) = default;
};

// What an advertising SDK implements behind the platform::Ads calls. The seam checks the
// started state; placement names reach the backend as given.
class AdsBackend {
  public:
    virtual ~AdsBackend() = default;

    virtual void Start(const AdsConfiguration& configuration) = 0;
    virtual void Reconfigure(const AdsConfiguration& configuration) = 0;
    virtual Vec2 CreatePlacement(std::string_view placement, AdsPlacementSize size) = 0;
    virtual void StartAutomaticReload(std::string_view placement) = 0;
    virtual void SetAlignment(std::string_view placement, AdsAlignment alignment) = 0;
    virtual bool HasAd(std::string_view placement) = 0;
    virtual bool Show(std::string_view placement) = 0;
    virtual void Remove(std::string_view placement) = 0;
    virtual std::string Version() = 0;
    // Once a frame, from the bridge: loads move on by the scaled seconds, and the notifications
    // raised since the last call come back, oldest first.
    virtual std::vector<AdsNotification> Update(float deltaSeconds) = 0;
    // Scaled seconds until Update has news (a load ends; 0 for notifications waiting), if any:
    // a host that sleeps while nothing moves wakes for it.
    virtual std::optional<double> NextChangeIn() const = 0;
};

namespace Ads {
// Replaces the current engine's backend; ArgumentError on null. The SDK is not started on the
// new backend until the next Start.
void SetBackend(std::shared_ptr<AdsBackend> backend);
// The headless one until another is installed.
AdsBackend& Backend();
}  // namespace Ads

}  // namespace platform
