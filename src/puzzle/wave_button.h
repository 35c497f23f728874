#pragma once

#include <cstdint>
#include <memory>

#include "core/board.h"
#include "core/wave.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/render2d.h"
#include "platform/scene.h"
#include "platform/task.h"
#include "rendering/wave_drawer.h"

class WavesGameController;

// A tappable tile that holds one candidate wave of the level. Its object also carries the
// ScreenButton whose onClick is bound to OnButtonSelected, and the collider that taps hit.
//
// Visual states, by renderer switches:
//   off       border hidden, hint mark hidden, tappable
//   on        border shown,  hint mark hidden, tappable
//   revealed  (UnlockByClue)   on,  border hidden, hint mark shown as drawn, not tappable
//   removed   (DisabledByClue) off, border hidden, hint mark shown at (1, 1, 1, 0.5), not tappable
// Both hint states last for the visit: nothing unlocks a button again.
//
// Its state (the wave, its offset, on or off, locked) is its seat on the board of the game
// controller that holds it in wavesButtons; a button no controller holds keeps a board of one
// seat of its own.
class WaveButton : public platform::Component {
  public:
    // The button's position in the controller's wavesButtons, matched against answerIDs.
    std::int32_t waveId = 0;
    // Draws the unshifted wave.
    platform::Ref<WaveDrawer> drawer;
    // Authoring references, filled by FillUnsetReferences; the tile flashes on a refused tap.
    platform::Ref<platform::SpriteRenderer> buttonSprite;
    platform::Ref<platform::LineRenderer> waveLine;
    // Shown while the button is on.
    platform::Ref<platform::SpriteRenderer> bordersSprite;
    // Shown once a hint has locked the button.
    platform::Ref<platform::SpriteRenderer> clueSprite;
    std::shared_ptr<const platform::AudioClip> selectionAudio;
    std::shared_ptr<const platform::AudioClip> deselectionAudio;
    // Played, with a short flash of the tile, when a tap on a locked button is refused.
    std::shared_ptr<const platform::AudioClip> refusedAudio;
    platform::Rgba refusedColour{0.55f, 0.18f, 0.22f, 1};

    // The shifted wave: what joins the sum.
    const ::Wave& Wave() const { return Seated().ShiftedWave(Seat()); }
    // The wave as the level gives it; what the button draws.
    const ::Wave& OriginalWave() const { return Seated().OriginalWave(Seat()); }
    std::int32_t Offset() const { return Seated().Offset(Seat()); }
    bool IsOn() const { return Seated().IsOn(Seat()); }
    bool ClueUsed() const { return Seated().Locked(Seat()); }
    std::int32_t WaveID() const { return waveId; }

    // The controller puts the button on seat `seat` of its board.
    void TakeSeat(WavesGameController& controller, std::int32_t seat);

    // Takes the level's wave, unshifted, and redraws it. The offset number stays as it was.
    void SetWave(const ::Wave& wave);
    // Shifts the wave that joins the sum (Wave::OffsetWave); recomputes and redraws nothing.
    // Throws NullReferenceError before the button has a wave.
    void SetOffset(std::int32_t value);

    // The tap: flips the button, tells the scene's controller, then plays the matching sound.
    // Throws NullReferenceError when the scene has no controller.
    void OnButtonSelected();
    // A tap the button did not take (it is locked): a short flash of the tile and a sound.
    void OnTapRefused();
    // Force the button on or off, silently; the controller, if any, is told.
    void EnableButton();
    void DisableButton();
    // Hints: switch on and lock as a correct wave, back at offset 0 where the level's answer is
    // built; or switch off and lock as a wrong one, keeping its offset. Throws
    // NullReferenceError without a ScreenButton on the object.
    void UnlockByClue();
    void DisabledByClue();

    // What the editor does when the button is edited: fills drawer with the first active
    // WaveDrawer on the object or below, buttonSprite with the object's own sprite, and waveLine
    // with the first active line on the object or below. References already set are kept.
    void FillUnsetReferences();

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    void UpdateVisuals();
    void LockByClue();
    platform::Task FlashRefusal();
    // The controller whose board holds the button; null when none does.
    WavesGameController* Controller() const { return controller_.Get(); }
    // The board the button's state is on, and its seat there.
    const Board& Seated() const;
    Board& Seated();
    std::int32_t Seat() const { return controller_ ? seat_ : 0; }

    platform::Ref<WavesGameController> controller_;
    std::int32_t seat_ = 0;
    Board own_{WavesLevel{}, 1};
    platform::TaskHandle refusal_;
    // The tile's own colour, which a refusal flash returns to.
    platform::Rgba tileColour_;
};
