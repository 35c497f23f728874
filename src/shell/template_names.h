#pragma once

#include <array>

// The names the game's object templates are registered and loaded by, the one place they are
// spelt. Loading a name nothing registered logs a warning naming it.
struct Templates {
    static constexpr const char* LEVEL_COMPLETED_PANEL = "LevelCompletedPanel";
    static constexpr const char* WAVES_LEVELS_COMPLETED_PANEL = "WavesLevelsCompletedPanel";
    static constexpr const char* OPTIONS_PANEL = "OptionsPanel";
    // The consent panel, the withdrawal confirmation and the privacy menu.
    static constexpr const char* RODO_INFO = "RODO_Info";
    static constexpr const char* RODO_CANCEL_CONSENT_SUCESSFULLY = "RODO_CancelConsent_Sucessfully";
    static constexpr const char* RODO_PRIVACY_MENU = "RODO_PrivacyMenu";
    static constexpr const char* LEVEL_LIST_PANEL = "LevelListPanel";

    static constexpr std::array ALL{LEVEL_COMPLETED_PANEL,
                                    WAVES_LEVELS_COMPLETED_PANEL,
                                    OPTIONS_PANEL,
                                    RODO_INFO,
                                    RODO_CANCEL_CONSENT_SUCESSFULLY,
                                    RODO_PRIVACY_MENU,
                                    LEVEL_LIST_PANEL};
};

// The ids of the app-wide services' templates in the "UtilityPrefabs" list, in the order the
// bootstrap creates them.
struct UtilityPrefabIds {
    static constexpr const char* LANGUAGE_CONTROLLER = "language_controller";
    static constexpr const char* GAME_LEVELS = "game_levels";
    static constexpr const char* PREFERENCES = "preferences";
    static constexpr const char* LOADING_CANVAS = "loading_canvas";
    static constexpr const char* BACK_MANAGER = "back_manager";
    static constexpr const char* AUDIO_MANAGER = "audio_manager";
    static constexpr const char* NOTICE = "notice";
};
