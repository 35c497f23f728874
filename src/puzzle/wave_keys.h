#pragma once

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

class WavesGameController;

// The puzzle on a keyboard: the number keys 1 to 6 tap the wave buttons in position order, as a
// finger would (a locked button refuses the key as it refuses a tap; hidden ones take nothing), and
// the left and right arrows move the offset control by one. A key reaches only what a press at its
// target would: nothing while taps are blocked or anything covers the puzzle.
class WaveKeys : public platform::Component {
  public:
    platform::Ref<WavesGameController> controller;
    platform::Ref<platform::Slider> offsetSlider;

  protected:
    void OnUpdate() override;
};
