#pragma once

#include <array>

// The names the game's object templates are registered and loaded by, the one place they are
// spelt. Loading a name nothing registered logs a warning naming it.
struct Templates {
    static constexpr const char* kLevelCompletedPanel = "LevelCompletedPanel";
    static constexpr const char* kWavesLevelsCompletedPanel = "WavesLevelsCompletedPanel";
    static constexpr const char* kOptionsPanel = "OptionsPanel";
    // The consent panel, the withdrawal confirmation and the privacy menu.
    static constexpr const char* kRodoInfo = "RODO_Info";
    static constexpr const char* kRodoCancelConsentSucessfully = "RODO_CancelConsent_Sucessfully";
    static constexpr const char* kRodoPrivacyMenu = "RODO_PrivacyMenu";
    static constexpr const char* kLevelListPanel = "LevelListPanel";
    static constexpr const char* kStatisticsPanel = "StatisticsPanel";

    static constexpr std::array kAll{kLevelCompletedPanel,
                                     kWavesLevelsCompletedPanel,
                                     kOptionsPanel,
                                     kRodoInfo,
                                     kRodoCancelConsentSucessfully,
                                     kRodoPrivacyMenu,
                                     kLevelListPanel,
                                     kStatisticsPanel};
};

// The ids of the app-wide services' templates in the "UtilityPrefabs" list, in the order the
// bootstrap creates them.
struct UtilityPrefabIds {
    static constexpr const char* kLanguageController = "language_controller";
    static constexpr const char* kGameLevels = "game_levels";
    static constexpr const char* kPreferences = "preferences";
    static constexpr const char* kLoadingCanvas = "loading_canvas";
    static constexpr const char* kBackManager = "back_manager";
    static constexpr const char* kAudioManager = "audio_manager";
    static constexpr const char* kNotice = "notice";
};
