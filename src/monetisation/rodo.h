#pragma once

#include <array>

#include "platform/device.h"

// The privacy-consent check of every puzzle scene, and the ads facade's consent calls.
class RODO {
  public:
    // Device languages for which no consent is asked.
    static constexpr std::array<platform::SystemLanguage, 3> disallowedLanguages{
        platform::SystemLanguage::Turkish, platform::SystemLanguage::Japanese,
        platform::SystemLanguage::Russian};
    // A stored acceptance, or a language without consent, initialises ads; otherwise the consent
    // panel (Templates::kRodoInfo) opens and ads are left as they are.
    static void TryOpenRODOPanel();
    // Opens the consent panel unless one is up already, so the player never has to agree twice.
    static void OpenRODOPanel();
    // False only for the disallowed languages, which the device language as the game resolves
    // it never is: every player without a stored acceptance is asked.
    static bool IsRODOLanguage();
    // Consent is in place: the ads facade initialises, or reconfigures to consent obtained.
    static void OnRodoAccepted();
    // Consent is withdrawn: the ads facade reconfigures to consent withheld.
    static void OnRodoWithhold();
};
