#pragma once

#include <cstdint>

#include "platform/scene.h"

class WaveButton;

// Guides the player through the first level and points out the answer in the sixth, from the
// scene's game controller's onLevelLoaded. It keeps no state: the level index alone decides.
//
//   first level (index 0)  the buttons of the level's answer waves shine; every other button
//                          stops taking taps (its ScreenButton is made non-interactable and
//                          switched off), so a new player with no points can still solve it
//   sixth level (index 5)  the buttons of the answer waves shine; all stay tappable
// The answer's buttons are the board's choice (Board::CorrectSeats): a wave the answer holds
// twice shines on two buttons.
//
// Activated in a scene without a controller it fails with NullReferenceError. On the first
// level an empty answerIDs fails with IndexOutOfRangeError, and a button to highlight without
// a HintShine on its object or below, or a button to block without a ScreenButton, with
// NullReferenceError.
class WavesTutorialManager : public platform::Component {
  public:
    static constexpr std::int32_t kFirstLevel = 0;
    static constexpr std::int32_t kSixthLevel = 5;

  protected:
    // Subscribes for the rest of the scene.
    void OnEnable() override;

  private:
    void OnLevelLoaded(std::int32_t levelId);
    static void Highlight(const WaveButton& button);
    static void Block(const WaveButton& button);
};
