#include "engine/sdl/window_fit.h"

#include <gtest/gtest.h>

namespace window_fit_test {

using platform::sdl::FitWindowToArea;
using platform::sdl::WindowSize;

TEST(WindowFit, TheFirstWindowFitsTheUsableAreaInItsOwnProportions) {
    struct Case {
        const char* display;
        WindowSize usable;
        WindowSize expected;
    };
    const Case cases[] = {
        {"room to spare", {1920, 1160}, {540, 960}},
        // A 1366 × 768 laptop less its task bar: the whole window on screen, still portrait.
        {"laptop", {1366, 728}, {377, 670}},
        {"narrow", {500, 2000}, {460, 818}},
        // Never below the smallest usable size, even where that cannot fit.
        {"tiny", {300, 400}, {270, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        const WindowSize size = FitWindowToArea({540, 960}, c.usable);
        EXPECT_EQ(size, c.expected) << size.width << " x " << size.height;
    }
    EXPECT_EQ(FitWindowToArea({540, 960}, {0, 0}), (WindowSize{540, 960})) << "no display known";
}

}  // namespace window_fit_test
