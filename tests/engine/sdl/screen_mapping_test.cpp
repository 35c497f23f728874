/*
 * Checks the conversions between three coordinate spaces: window points and output pixels, whose y
 * runs down from the top, and screen pixels, whose y runs up from the bottom. A mapping is built
 * from the window's size in points and in pixels, and derives the screen size from them. The first
 * test takes a table of window shapes from points to screen pixels, the second carries points on
 * to the output, and the last covers a window of no size.
 */
#include "engine/sdl/screen_mapping.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using platform::Vec2;
using platform::Vec2i;
using platform::sdl::ScreenMapping;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct Window {
    const char* name;
    Vec2i points;
    Vec2i pixels;
    Vec2i screen;
    // Window points and the screen pixels they land on.
    std::vector<std::pair<Vec2, Vec2>> taps;
};

TEST(ScreenMapping, MapsWindowPointsThroughTheLetterboxToScreenPixels) {
    // In the first row 540 × 960 points become 1080 × 1920, two screen pixels a point, so (135,
    // 720) lands at x = 135 × 2 = 270 and y = (960 - 720) × 2 = 480.
    const Window windows[] = {
        {"portrait phone",
         {540, 960},
         {540, 960},
         {1080, 1920},
         {{{0, 0}, {0, 1920}},
          {{540, 960}, {1080, 0}},
          {{270, 480}, {540, 960}},
          {{135, 720}, {270, 480}}}},
        {"the same on a display of two pixels a point",
         {540, 960},
         {1080, 1920},
         {1080, 1920},
         {{{0, 0}, {0, 1920}}, {{270, 480}, {540, 960}}, {{135, 720}, {270, 480}}}},
        {"wider than the layout: the screen grows sideways",
         {1100, 960},
         {1100, 960},
         {2200, 1920},
         {{{550, 480}, {1100, 960}}, {{0, 960}, {0, 0}}, {{1100, 0}, {2200, 1920}}}},
        {"a landscape tablet: the landscape layout, grown upwards",
         {1024, 768},
         {1024, 768},
         {1920, 1440},
         {{{512, 384}, {960, 720}}, {{0, 768}, {0, 0}}, {{1024, 0}, {1920, 1440}}}},
        {"a landscape phone of three pixels a point: the screen grows sideways",
         {844, 390},
         {2532, 1170},
         {2337, 1080},
         {{{422, 195}, {1168.5f, 540}}, {{0, 390}, {0, 0}}}},
        {"taller than the layout: the screen grows upwards",
         {540, 1200},
         {1080, 2400},
         {1080, 2400},
         {{{270, 600}, {540, 1200}}, {{540, 0}, {1080, 2400}}}},
        {"a large square window",
         {2000, 2000},
         {2000, 2000},
         {1920, 1920},
         {{{1000, 1000}, {960, 960}}, {{500, 1500}, {480, 480}}}},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(window.name);
        const ScreenMapping mapping(window.points, window.pixels);
        EXPECT_EQ(mapping.ScreenSize(), window.screen);
        for (const auto& [point, screen] : window.taps) {
            ExpectNear(mapping.WindowToScreen(point), screen);
        }
    }
}

TEST(ScreenMapping, ScreenPixelsLandOnTheOutputPixelsUnderTheSameWindowPoint) {
    const ScreenMapping hiDpi({540, 960}, {1080, 1920});
    ExpectNear(hiDpi.ScreenToOutput({0, 0}), {0, 1920});
    ExpectNear(hiDpi.ScreenToOutput({540, 960}), {540, 960});
    // (100, 200) is (200, 1520) on the screen, and flipping y back gives 1920 - 1520 = 400.
    ExpectNear(hiDpi.ScreenToOutput(hiDpi.WindowToScreen({100, 200})), {200, 400});

    const ScreenMapping wide({1100, 960}, {1100, 960});
    ExpectNear(wide.OutputPerScreen(), {0.5f, 0.5f});
    ExpectNear(wide.ScreenToOutput(wide.WindowToScreen({300, 720})), {300, 720});
}

// With no points and no pixels there is no ratio to scale by; a screen of at least 1 × 1 lets
// callers divide by its size.
TEST(ScreenMapping, AMinimisedWindowStillMapsToAUsableScreen) {
    const ScreenMapping minimised({0, 0}, {0, 0});
    EXPECT_GE(minimised.ScreenSize().x, 1);
    EXPECT_GE(minimised.ScreenSize().y, 1);
}

}  // namespace
