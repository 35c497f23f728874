#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/waves_level.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "puzzle/wave_button.h"
#include "rendering/wave_drawer.h"

// Shows one level on the scene's wave buttons and drawers with its answer waves switched on,
// and steps through the shipped levels with the arrow keys.
//
// At creation it clamps level() into the catalogue and shows that level (nothing, with a
// warning, when the catalogue is empty). A left or right arrow moves level() by one and loads
// the active scene again, directly, without the transition overlay; the new scene's TestWaves
// clamps and shows it. The overlay reads "Level: " and level() at (20, 20) from the top left,
// in a 300 × 300 rectangle, at font size 36.
class TestWaves : public platform::Component {
  public:
    // Editor-set, in position order; a button's position is its waveId.
    std::vector<platform::Ref<WaveButton>> wavesButtons;
    platform::Ref<WaveDrawer> mainWaveDrawer;
    platform::Ref<WaveDrawer> correctWaveDrawer;
    // Raised with every level shown, after its answer waves are switched on.
    platform::Event<const WavesLevel&> onLevelShown;

    // The shipped level to show; one for the class, kept across scene loads for the run.
    static std::int32_t& level();

    // Hands the level to the buttons and drawers (HandOutLevel) and switches on the buttons of
    // its answer (Board::CorrectSeats: a wave answerIDs names twice is two equal buttons). The
    // scene's game controller, which must not play a level of its own, is shown the level
    // first, so it sums the buttons switched on. Throws ArgumentOutOfRangeError for an answerIDs
    // entry beyond the buttons.
    void LoadLevel(const WavesLevel& shown);
    // The level on screen; none before the first.
    const std::optional<WavesLevel>& Shown() const { return shownLevel; }

  protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnOverlay() override;

  private:
    void Step(std::int32_t by);

    std::optional<WavesLevel> shownLevel;
};
