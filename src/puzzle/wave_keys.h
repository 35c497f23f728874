#pragma once

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

class WavesGameController;

// The puzzle on a keyboard: the number keys 1 to 6 tap the wave buttons in position order, as a
// finger would (locked and hidden buttons take nothing), and the left and right arrows move the
// offset control by one. Keys do nothing while taps are blocked or a panel covers the puzzle.
class WaveKeys : public platform::Component {
  public:
    platform::Ref<WavesGameController> controller;
    platform::Ref<platform::Slider> offsetSlider;

  protected:
    void OnUpdate() override;

  private:
    bool PuzzleInFront() const;
};
