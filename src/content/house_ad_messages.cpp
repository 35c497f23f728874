/*
 * Collects four lines of text for a house ad from the language service and puts the number of
 * levels into one of them. Without the Game object or either service the list is empty, so callers
 * must cope with no lines.
 */
#include "content/house_ad_messages.h"

#include <string_view>

#include "core/game_levels.h"
#include "platform/engine.h"
#include "shell/game.h"
#include "shell/language_controller.h"

namespace content {

namespace {
constexpr std::string_view kLevelCountMark = "{0}";
}  // namespace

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
    std::string levelList = language->GetMessage("house_ad_levels");
    // Only the first mark is replaced, and a text without one is kept as it is. With 120 levels,
    // "{0} levels" becomes "120 levels".
    if (const auto mark = levelList.find(kLevelCountMark); mark != std::string::npos) {
        levelList.replace(mark, kLevelCountMark.size(),
                          std::to_string(levels->WavesLevelsAmount()));
    }
    return {language->GetMessage("house_ad_tip_shift"), levelList,
            language->GetMessage("house_ad_tip_hints"), language->GetMessage("house_ad_tip_clamp")};
}

}  // namespace content
