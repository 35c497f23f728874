/*
 * Settles which language the game's texts use and remembers the answer in storage belonging to the
 * current engine. The device is asked anew at each resolution, the test switch may replace its
 * answer, and the list of available languages has the last word. The switch has to be set before a
 * resolution to affect it: flipping it does not change the remembered language.
 */
#include "shell/game_language.h"

#include <algorithm>

#include "platform/engine.h"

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
    if (statics._isTestLanguage) {
        statics.currentDeviceLanguageSystem = _systemLanguageToTests;
    }
    // The test language goes through this check too: Russian is not in the list, so a run with the
    // switch on ends in English.
    if (std::find(availableLanguages.begin(), availableLanguages.end(),
                  statics.currentDeviceLanguageSystem) == availableLanguages.end()) {
        statics.currentDeviceLanguageSystem = platform::SystemLanguage::English;
    }
    return statics.currentDeviceLanguageSystem;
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
