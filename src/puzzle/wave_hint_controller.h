#pragma once

#include <cstdint>

#include "core/waves_level.h"
#include "platform/object.h"
#include "platform/scene.h"

class WaveButton;
class WavesGameController;

// Buys hints and applies them to the scene's wave buttons.
//
// The correct buttons are the board's choice (Board::CorrectSeats). All buttons are walked in
// position order, hidden ones included, and the hint is the first that applies of:
//   1. the first correct, unlocked button that is off is revealed (switched on);
//   2. else the first correct, unlocked button that is on is confirmed;
//   3. else the first wrong button that is on is removed (switched off).
// A revealed or confirmed wave goes back to offset 0, where the level's answer is built, and
// stays there: the offset control never moves a locked wave, so a hint never leaves a level
// unsolvable.
class WaveHintController : public platform::Component {
  public:
    static constexpr std::int32_t HINT_PRICE = 5;

    // Spends HINT_PRICE points, saves them as spent and applies a hint for the level on the
    // controller's board, which `level` is. Nothing happens, and nothing is spent, without
    // enough points or when no hint applies. A failed save is logged; the hint is still given.
    // True when a hint was bought.
    bool RequestHint(const WavesLevel& level);
    // Applies a hint, spending nothing.
    void ApplyHint();
    // Whether a hint for the level on screen would change a button: false once it is solved.
    bool HasHint() const;

  protected:
    void OnCreate() override;

  private:
    struct Hint {
        WaveButton* button = nullptr;
        bool reveal = false;
    };
    Hint ChooseHint() const;

    platform::Ref<WavesGameController> gameController;
};
