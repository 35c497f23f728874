#pragma once

#include <array>

#include "platform/device.h"

// Turns the device's language into one the game has texts for: English or Polish. Its state
// is per engine, so every engine starts with the test switch off.
class GameLanguage {
  public:
    static constexpr platform::SystemLanguage _systemLanguageToTests =
        platform::SystemLanguage::Russian;
    static constexpr std::array<platform::SystemLanguage, 2> availableLanguages{
        platform::SystemLanguage::English, platform::SystemLanguage::Polish};

    // The device's language, asked anew; English when the game has no texts in it. With the
    // test switch on, the device is taken to use _systemLanguageToTests.
    static platform::SystemLanguage GetSystemLanguageForDevice();
    // The last resolved language; Unknown before the first resolution.
    static platform::SystemLanguage CurrentDeviceLanguageSystem();

    // The test switch, off in every shipped run.
    static bool IsTestLanguage();
    static void SetTestLanguage(bool enabled);
};
