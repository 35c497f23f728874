/*
 * Pins that red, green and blue pass through unchanged while the second argument replaces whatever
 * alpha was there.
 */
#include "presentation/with_alpha.h"

#include <gtest/gtest.h>

namespace with_alpha_test {

using platform::Rgba;

TEST(WithAlpha, ReplacesOnlyTheAlpha) {
    EXPECT_EQ(Extensions::WithAlpha({0.1f, 0.2f, 0.3f, 0.4f}, 0), (Rgba{0.1f, 0.2f, 0.3f, 0}));
    EXPECT_EQ(Extensions::WithAlpha({1, 1, 1, 0}, 0.5f), (Rgba{1, 1, 1, 0.5f}));
}

}  // namespace with_alpha_test
