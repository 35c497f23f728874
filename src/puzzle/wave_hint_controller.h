#pragma once

#include <cstdint>

#include "core/waves_level.h"
#include "platform/object.h"
#include "platform/scene.h"

class WavesGameController;

// Buys hints and applies them to the scene's wave buttons.
class WaveHintController : public platform::Component {
  public:
    static constexpr std::int32_t HINT_PRICE = 5;

    // Spends HINT_PRICE points and saves them as spent, then applies a hint for the level.
    // Without enough points nothing happens.
    void RequestHint(const WavesLevel& level);
    // Locks one button of the controller, all buttons walked in position order, hidden ones
    // included, and a button counting as correct when answerIDs holds its waveId:
    //   1. the first correct, unlocked button that is off is revealed (switched on);
    //   2. else the first correct, unlocked button that is on is confirmed;
    //   3. else the first wrong button that is on is removed (switched off).
    // With none of these the hint does nothing, and its points stay spent.
    void ApplyHint();

  protected:
    void OnCreate() override;

  private:
    platform::Ref<WavesGameController> gameController;
    // The level of the last request.
    WavesLevel currentLevel;
};
