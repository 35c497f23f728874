/*
 * Pages through the levels up to LastOffered and turns a press into the next visit of the puzzle.
 * Level numbers are 0-based inside and shown plus one, and a button's level follows from the page
 * and its slot alone, so ShowPage has to run after each change of the page. The first press or
 * close sets the leaving flag, after which the panel ignores both.
 */
#include "puzzle/level_list_panel.h"

#include <algorithm>
#include <string>

#include "core/game_levels.h"
#include "platform/engine.h"
#include "puzzle/level_choice.h"
#include "puzzle/puzzle_reload.h"
#include "shell/game.h"
#include "shell/user_preferences.h"

namespace UI {

namespace {
std::int32_t Progress() {
    return Game::UserPreferences()->PlayerData().wavesProgress;
}
}  // namespace

void LevelListPanel::OnCreate() {
    // Opens on the page that holds the newest level: with 12 buttons and a progress of 30, page 2,
    // which shows levels 24 to 35.
    page = PageSize() > 0 ? std::min(Progress(), LastOffered()) / PageSize() : 0;
    ShowPage();
}

std::int32_t LevelListPanel::LastOffered() const {
    return std::min(Progress(), Game::GameLevels()->WavesLevelsAmount() - 1);
}

void LevelListPanel::TurnPage(std::int32_t by) {
    // The last level's page plus one: with 12 buttons, a last level of 23 gives 2 pages and 24
    // gives 3.
    const std::int32_t pages = PageSize() > 0 ? LastOffered() / PageSize() + 1 : 1;
    page = std::clamp(page + by, 0, pages - 1);
    ShowPage();
}

void LevelListPanel::ShowPage() {
    for (std::int32_t slot = 0; slot < PageSize(); ++slot) {
        platform::Button& button = *levelButtons[slot];
        const std::int32_t level = page * PageSize() + slot;
        button.Object().SetActive(level <= LastOffered());
        if (level > LastOffered()) {
            continue;
        }
        // With every level solved the progress lies past the last one offered, so no button is
        // marked as next.
        const bool next = level == Progress();
        if (auto* image = button.GetComponent<platform::Image>()) {
            image->color = next ? nextColour : solvedColour;
        }
        if (auto* label = button.Object().GetComponentInChildren<platform::Text>()) {
            // Marks, not only colours, tell the next level to solve from the solved ones.
            label->text = (next ? "\u25B6 " : "\u2713 ") + std::to_string(level + 1);
        }
    }
    if (pageText) {
        const std::int32_t pages = PageSize() > 0 ? LastOffered() / PageSize() + 1 : 1;
        pageText->text = pageWord + " " + std::to_string(page + 1) + "/" + std::to_string(pages);
    }
    if (previousPage) {
        previousPage->interactable = page > 0;
    }
    if (nextPage) {
        // The left side is the first level of the following page, so the button is live only if
        // that page would show something.
        nextPage->interactable = (page + 1) * PageSize() <= LastOffered();
    }
}

void LevelListPanel::OnLevelButton(std::size_t slot) {
    const std::int32_t level = page * PageSize() + static_cast<std::int32_t>(slot);
    if (leaving || level > LastOffered()) {
        return;
    }
    // One load per panel, as with the next-level button.
    leaving = true;
    // The next level to solve needs no stored choice, as a plain reload opens the level at the
    // progress.
    if (level < Progress()) {
        LevelChoice::ReplayNext(level);
    }
    ReloadPuzzle();
}

void LevelListPanel::Close() {
    if (!leaving) {
        leaving = true;
        GetEngine().Destroy(Object());
    }
}

}  // namespace UI
