#pragma once

#include <array>

// The names the game's data assets are registered and loaded by, the one place they are spelt.
// Loading a name nothing registered logs a warning naming it.
struct Assets {
    // The template list of the app-wide services (PrefabsList).
    static constexpr const char* kUtilityPrefabs = "UtilityPrefabs";
    // The shipped level list (ScriptableWavesLevels); --levels replaces it.
    static constexpr const char* kWavesLevels = "WavesLevels";
    // Every language file (LanguageList).
    static constexpr const char* kLanguages = "Languages";
    static constexpr const char* kMainMixer = "MainMixer";
    // The drawing styles' path generators (WavesGeneratorsFactory).
    static constexpr const char* kWavesGeneratorsFactory = "WavesGeneratorsFactory";
    static constexpr const char* kSoundOnIcon = "SoundOnIcon";
    static constexpr const char* kSoundOffIcon = "SoundOffIcon";
    // The sound clips, decoded from the built-in WAV files by the executables.
    static constexpr const char* kSelectSound = "SelectSound";
    static constexpr const char* kDeselectSound = "DeselectSound";
    static constexpr const char* kLevelCompletedSound = "LevelCompletedSound";
    // The levels the creation scene keeps until they are saved (ScriptableWavesLevels).
    static constexpr const char* kKeptLevels = "KeptLevels";
    // The loading scene's post-processing profile (PostProcessProfile), which switches the noise
    // effect on.
    static constexpr const char* kLoadingSceneProfile = "LoadingSceneProfile";
    static constexpr const char* kRefusedSound = "RefusedSound";

    static constexpr std::array kAll{
        kUtilityPrefabs,         kWavesLevels,         kLanguages,    kMainMixer,
        kWavesGeneratorsFactory, kSoundOnIcon,         kSoundOffIcon, kSelectSound,
        kDeselectSound,          kLevelCompletedSound, kKeptLevels,   kLoadingSceneProfile,
        kRefusedSound,
    };
};
