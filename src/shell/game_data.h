#pragma once

#include <cstdint>

// Interstitial pacing: the first after this many completed levels, then every ShowAdsFrequency.
struct GameData {
    static constexpr std::int32_t ShowAdsAfter = 7;
    static constexpr std::int32_t ShowAdsFrequency = 3;
};
