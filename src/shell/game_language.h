#pragma once

#include <vector>

#include "platform/device.h"

// Turns the device's language into one the game has texts for: one of its language files'
// languages, else English. Its state is per engine, so every engine starts with the test switch
// off.
class GameLanguage {
  public:
    static constexpr platform::SystemLanguage _systemLanguageToTests =
        platform::SystemLanguage::Russian;
    // The languages the language controller has files for, in its order: each file says
    // which language it holds. None before a controller exists.
    static std::vector<platform::SystemLanguage> AvailableLanguages();

    // The device's language, asked anew; English when the game has no texts in it. With the
    // test switch on, the device is taken to use _systemLanguageToTests.
    static platform::SystemLanguage GetSystemLanguageForDevice();
    // The last resolved language; Unknown before the first resolution.
    static platform::SystemLanguage CurrentDeviceLanguageSystem();

    // The test switch, off in every shipped run.
    static bool IsTestLanguage();
    static void SetTestLanguage(bool enabled);
};
