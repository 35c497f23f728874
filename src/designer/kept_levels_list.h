#pragma once

#include <cstddef>
#include <vector>

#include "designer/waves_levels_creation_manager.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

// The creation tool's list of the levels kept and not saved yet, a page of rows at a time, each
// row with its own delete control. It follows the manager's kept list as it changes.
class KeptLevelsList : public platform::Component {
  public:
    struct Row {
        // The row's object: hidden when the page has no level for it.
        platform::Ref<platform::Text> label;
        platform::Ref<platform::Button> deleteButton;
    };

    // Editor-set.
    platform::Ref<WavesLevelsCreationManager> manager;
    std::vector<Row> rows;
    // "Page 2 of 3", or why the list is empty.
    platform::Ref<platform::Text> pageLabel;
    platform::Ref<platform::Button> previousPage;
    platform::Ref<platform::Button> nextPage;

    // Shows the page of the list that holds `page` (clamped), from 0.
    void ShowPage(std::size_t page);
    std::size_t Page() const { return page; }
    // Deletes the level of the row on the page shown.
    void DeleteRow(std::size_t row);

  protected:
    void OnCreate() override;

  private:
    std::size_t page = 0;
};
