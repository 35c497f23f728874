#pragma once

// The size of the first window: the one asked for, unless it would not fit the display's
// usable area (the screen without task bars and docks). Then it is scaled down, keeping its
// proportions, to fit that area less room for the window's frame, but never below the
// minimum size.
namespace platform::sdl {

struct WindowSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The smallest window the game stays usable in: a quarter of the layout each way.
inline constexpr WindowSize kMinimumWindowSize{270, 480};

WindowSize FitWindowToArea(WindowSize wanted, WindowSize usable);

}  // namespace platform::sdl
