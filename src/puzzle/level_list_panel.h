#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace UI {

// The level list, reached from the options panel: a page of buttons, one per solved level and
// one for the next level to solve, marked apart by a tick and a play sign besides their colours,
// and the page's number. A solved level is replayed without changing
// the progress or paying points again; the next one is played as usual. Pages turn with the
// two page buttons.
class LevelListPanel : public platform::Component {
  public:
    // In reading order; each has a Text on a child, which shows the level's number.
    std::vector<platform::Ref<platform::Button>> levelButtons;
    platform::Ref<platform::Button> previousPage;
    platform::Ref<platform::Button> nextPage;
    platform::Rgba solvedColour;
    platform::Rgba nextColour;
    // Shows "<pageWord> 2/5"; optional.
    platform::Ref<platform::Text> pageText;
    std::string pageWord;

    std::int32_t Page() const { return page; }
    void TurnPage(std::int32_t by);
    // Bound to the button at `slot` of the page.
    void OnLevelButton(std::size_t slot);
    void Close();

  protected:
    void OnCreate() override;

  private:
    void ShowPage();
    // The last level the list offers: the next one to solve, or the last one when all are.
    std::int32_t LastOffered() const;
    std::int32_t PageSize() const { return static_cast<std::int32_t>(levelButtons.size()); }

    std::int32_t page = 0;
    bool leaving = false;
};

}  // namespace UI
