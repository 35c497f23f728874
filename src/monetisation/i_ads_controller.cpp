/*
 * Chains two callbacks into one; an empty one is dropped, so two empty ones give an empty result.
 */
#include "monetisation/i_ads_controller.h"

#include <utility>

AdsCallback CombineAdsCallbacks(AdsCallback first, AdsCallback then) {
    if (!first) {
        return then;
    }
    if (!then) {
        return first;
    }
    return [first = std::move(first), then = std::move(then)] {
        first();
        then();
    };
}
