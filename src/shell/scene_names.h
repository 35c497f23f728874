#pragma once

// The names of the game's scenes, the one place they are spelt.
struct Scenes {
    // The first scene of the build.
    static constexpr const char* kLoadingScene = "LoadingScene";
    // The puzzle.
    static constexpr const char* WAVES_SCENE = "WavesScene";
    // The level designers' scenes, which no scene change of the game leads to.
    static constexpr const char* kLevelCreationScene = "LevelCreation";
    static constexpr const char* kWaveTestScene = "WaveTest";
};
