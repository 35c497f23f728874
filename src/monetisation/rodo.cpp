/*
 * Decides whether the player must be asked for consent and passes the answer on to the ads facade.
 * A stored acceptance or an exempt language goes straight to OnRodoAccepted; otherwise the panel
 * opens, and calls OnRodoAccepted itself once the answer is saved. No state is held here: the
 * answer lives in the player data.
 */
#include "monetisation/rodo.h"

#include <algorithm>

#include "monetisation/ads_controller.h"
#include "monetisation/rodo_info_panel_controller.h"
#include "platform/engine.h"
#include "shell/game.h"
#include "shell/game_language.h"
#include "shell/template_names.h"
#include "shell/user_preferences.h"

void RODO::TryOpenRODOPanel() {
    if (Game::UserPreferences()->PlayerData().RODOAccepted || !IsRODOLanguage()) {
        OnRodoAccepted();
        return;
    }
    OpenRODOPanel();
}

void RODO::OpenRODOPanel() {
    platform::Engine& engine = platform::Engine::Current();
    if (!engine.FindFirst<RODOInfoPanelController>()) {
        engine.Instantiate(engine.LoadTemplate(Templates::kRodoInfo));
    }
}

bool RODO::IsRODOLanguage() {
    const platform::SystemLanguage language = GameLanguage::GetSystemLanguageForDevice();
    // The search yields end() for a language that is not listed, so Turkish gives false and an
    // unlisted one gives true.
    return std::find(disallowedLanguages.begin(), disallowedLanguages.end(), language) ==
           disallowedLanguages.end();
}

void RODO::OnRodoAccepted() {
    // After the app has begun to quit there is no facade to tell.
    if (const platform::Ref<AdsController> ads = AdsController::Instance()) {
        ads->InitializeAds();
    }
}

void RODO::OnRodoWithhold() {
    if (const platform::Ref<AdsController> ads = AdsController::Instance()) {
        ads->Reconfigure(false);
    }
}
