/*
 * Shows the kept levels page by page and redraws itself from the manager's event. DeleteRow only
 * asks the manager; the change event then leads back to ShowPage, which works out the page count
 * anew and refreshes the rows, the page label and both page buttons.
 */
#include "designer/kept_levels_list.h"

#include <algorithm>
#include <string>

#include "designer/tool_texts.h"
#include "platform/float_text.h"

namespace {

std::string Samples(const Wave& wave) {
    std::string text;
    for (const float sample : wave.Points()) {
        text += (text.empty() ? "" : " ") + platform::FloatToText(sample);
    }
    return text;
}

}  // namespace

void KeptLevelsList::OnCreate() {
    manager->onKeptChanged.Add([this] { ShowPage(page); });
    ShowPage(0);
}

void KeptLevelsList::ShowPage(std::size_t wanted) {
    const std::vector<WavesLevel>& levels = manager->wavesLevels->levels;
    // At least 1, so a list without rows does not divide by zero.
    const std::size_t perPage = std::max<std::size_t>(rows.size(), 1);
    // Rounds up, with at least one page: 7 levels on 3 rows give (7 + 2) / 3 = 3 pages. Deleting
    // the seventh leaves 2, so page index 2 is pulled back to 1.
    const std::size_t pages = std::max<std::size_t>((levels.size() + perPage - 1) / perPage, 1);
    page = std::min(wanted, pages - 1);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::size_t index = page * perPage + row;
        const bool used = index < levels.size();
        rows[row].label->Object().SetActive(used);
        if (used) {
            const WavesLevel& level = levels[index];
            rows[row].label->text = ToolText(
                "tool_kept_row", {std::to_string(index + 1), std::to_string(level.waves.size()),
                                  std::to_string(level.answer.Length()), Samples(level.answer)});
        }
    }
    if (pageLabel) {
        pageLabel->text =
            levels.empty()
                ? ToolText("tool_kept_none")
                : ToolText("tool_kept_page", {std::to_string(page + 1), std::to_string(pages)});
    }
    if (previousPage) {
        previousPage->interactable = page > 0;
    }
    if (nextPage) {
        nextPage->interactable = page + 1 < pages;
    }
}

void KeptLevelsList::DeleteRow(std::size_t row) {
    // Must count the rows of a page as ShowPage does.
    manager->DeleteKept(page * std::max<std::size_t>(rows.size(), 1) + row);
}
