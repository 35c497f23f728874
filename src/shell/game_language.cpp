/*
 * Resolves the device's language against the files the language controller holds and remembers the
 * result per engine. GetSystemLanguageForDevice does the work and stores its answer.
 * CurrentDeviceLanguageSystem only reads that answer back, so a later change of the device's
 * language or of the test switch shows there after the next resolution.
 */
#include "shell/game_language.h"

#include <algorithm>

#include "platform/engine.h"
#include "shell/language_controller.h"

namespace {
struct GameLanguageStatics {
    platform::SystemLanguage currentDeviceLanguageSystem = platform::SystemLanguage::Unknown;
    bool _isTestLanguage = false;
};

GameLanguageStatics& Statics() {
    return platform::Engine::Current().Local<GameLanguageStatics>();
}
}  // namespace

platform::SystemLanguage GameLanguage::GetSystemLanguageForDevice() {
    GameLanguageStatics& statics = Statics();
    statics.currentDeviceLanguageSystem = platform::Device::SystemLanguage();
    // The override comes before the check against the files, so the test language too falls back
    // to English when no file holds it.
    if (statics._isTestLanguage) {
        statics.currentDeviceLanguageSystem = _systemLanguageToTests;
    }
    const std::vector<platform::SystemLanguage> available = AvailableLanguages();
    if (std::find(available.begin(), available.end(), statics.currentDeviceLanguageSystem) ==
        available.end()) {
        // Given even when no file is English; LanguageController::SetLanguage then falls back to
        // its first file.
        statics.currentDeviceLanguageSystem = platform::SystemLanguage::English;
    }
    return statics.currentDeviceLanguageSystem;
}

std::vector<platform::SystemLanguage> GameLanguage::AvailableLanguages() {
    std::vector<platform::SystemLanguage> languages;
    if (const auto* controller =
            platform::Engine::Current().FindFirst<BranticInc::LanguageController>()) {
        for (const auto& file : controller->languages) {
            if (file) {
                languages.push_back(file->Language());
            }
        }
    }
    return languages;
}

platform::SystemLanguage GameLanguage::CurrentDeviceLanguageSystem() {
    return Statics().currentDeviceLanguageSystem;
}

bool GameLanguage::IsTestLanguage() {
    return Statics()._isTestLanguage;
}

void GameLanguage::SetTestLanguage(bool enabled) {
    Statics()._isTestLanguage = enabled;
}
