#include "content/house_ad_messages.h"

#include <string_view>

#include "core/game_levels.h"
#include "platform/engine.h"
#include "shell/game.h"
#include "shell/language_controller.h"

namespace content {

std::vector<std::string> HouseAdMessages() {
    // A house ad never builds the services itself: it speaks once the game has started them.
    if (!platform::Engine::Current().FindObject("Game")) {
        return {};
    }
    const platform::Ref<BranticInc::LanguageController> language = Game::LanguageController();
    const platform::Ref<GameLevels> levels = Game::GameLevels();
    if (!language || !levels) {
        return {};
    }
    return {language->GetMessage("house_ad_tip_shift"),
            language->GetMessage("house_ad_levels", levels->WavesLevelsAmount()),
            language->GetMessage("house_ad_tip_hints"), language->GetMessage("house_ad_tip_clamp")};
}

}  // namespace content
