#pragma once

// The names of the game's scenes, the one place they are spelt.
struct Scenes {
    // The first scene of the build.
    static constexpr const char* LOADING_SCENE = "LoadingScene";
    // The puzzle.
    static constexpr const char* WAVES_SCENE = "WavesScene";
};
