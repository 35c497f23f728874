#pragma once

#include <array>

// The names the game's data assets are registered and loaded by, the one place they are spelt.
// Loading a name nothing registered logs a warning naming it.
struct Assets {
    // The template list of the app-wide services (PrefabsList).
    static constexpr const char* UTILITY_PREFABS = "UtilityPrefabs";
    // The shipped level list (ScriptableWavesLevels); --levels replaces it.
    static constexpr const char* WAVES_LEVELS = "WavesLevels";
    static constexpr const char* LANGUAGE_ENGLISH = "Language_English";
    static constexpr const char* LANGUAGE_POLISH = "Language_Polish";
    static constexpr const char* MAIN_MIXER = "MainMixer";
    // The drawing styles' path generators (WavesGeneratorsFactory).
    static constexpr const char* WAVES_GENERATORS_FACTORY = "WavesGeneratorsFactory";
    static constexpr const char* SOUND_ON_ICON = "SoundOnIcon";
    static constexpr const char* SOUND_OFF_ICON = "SoundOffIcon";
    // The sound clips, decoded from the built-in WAV files by the executables.
    static constexpr const char* SELECT_SOUND = "SelectSound";
    static constexpr const char* DESELECT_SOUND = "DeselectSound";
    static constexpr const char* LEVEL_COMPLETED_SOUND = "LevelCompletedSound";
    // The levels the creation scene keeps until they are saved (ScriptableWavesLevels).
    static constexpr const char* KEPT_LEVELS = "KeptLevels";
    // The loading scene's post-processing profile (PostProcessProfile), which switches the noise
    // effect on.
    static constexpr const char* LOADING_SCENE_PROFILE = "LoadingSceneProfile";
    static constexpr const char* REFUSED_SOUND = "RefusedSound";

    static constexpr std::array ALL{
        UTILITY_PREFABS,
        WAVES_LEVELS,
        LANGUAGE_ENGLISH,
        LANGUAGE_POLISH,
        MAIN_MIXER,
        WAVES_GENERATORS_FACTORY,
        SOUND_ON_ICON,
        SOUND_OFF_ICON,
        SELECT_SOUND,
        DESELECT_SOUND,
        LEVEL_COMPLETED_SOUND,
        KEPT_LEVELS,
        LOADING_SCENE_PROFILE,
        REFUSED_SOUND,
    };
};
