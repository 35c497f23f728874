#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/board.h"
#include "core/wave.h"
#include "core/waves_level.h"
#include "platform/audio.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/task.h"
#include "puzzle/level_choice.h"
#include "rendering/wave_drawer.h"
#include "rendering/wave_lerp.h"
#include "rendering/wave_style_source.h"
#include "rendering/wave_type.h"

class WaveButton;
class WaveHintController;

// Runs one level of the puzzle: one per puzzle scene, found by the scene's other components.
//
// At creation it shows the banner, takes the level at the player's progress (or the solved one
// the level list picked for a replay, or a level from outside), or, when every level
// is finished, switches itself off and shows wavesLevelsCompletedPanelPrefab; either way it draws
// the visit's drawing style and runs the privacy-consent check. Before the first frame it hands the
// level's waves to the buttons (and hides the buttons beyond them), draws the target and a zero
// sum, and raises onLevelLoaded.
//
// The level's rule is its Board, on which the buttons keep their state, button i on seat i:
// every change of the switched-on waves or of an offset recomputes the board's sum, clamped
// into answerWaveBounds, morphs the main drawer to it and asks the board whether it is solved,
// which does not depend on the order the waves were switched on. The offset control moves the
// unlocked wave switched on last; a wave a hint locked stays where the hint put it. A solved
// level blocks taps and runs the completion task: progress, count and hint reward saved
// together, the report, the sound and onLevelCompleted at once; the interstitial, when the pacing
// allows one, and taps switched off after 1 s; the level-completed panel 0.75 s later. A level
// counts as solved once: after that the offset control and hint requests are ignored.
class WavesGameController : public platform::Component, public WaveStyleSource {
  public:
    // Raised before the first frame with the 0-based index of the level on screen.
    platform::Event<std::int32_t> onLevelLoaded;
    // Raised inside the completion task, after the completion sound has started.
    platform::Event<> onLevelCompleted;
    // Raised whenever the wave the offset control shifts changes, with its button, or with
    // null when the control shifts nothing (every wave switched on so far is locked).
    platform::Event<WaveButton*> onActiveWaveChanged;
    // Raised after every change of the switched-on waves or of an offset, once the completion
    // test has run.
    platform::Event<> onWavesChanged;

    // Editor-set. In position order; a button's waveId is its position here.
    std::vector<platform::Ref<WaveButton>> wavesButtons;
    // Draws the player's sum.
    platform::Ref<WaveDrawer> mainWaveDrawer;
    // Draws the target.
    platform::Ref<WaveDrawer> correctWaveDrawer;
    platform::Ref<WaveLerp> mainWaveLerp;
    // Lower (x) and upper (y) limit of every sample of the sum; x <= y, and wide enough for
    // every target sample.
    platform::Vec2 answerWaveBounds;
    platform::Ref<WaveHintController> hintController;
    platform::Template levelCompletedPanelPrefab;
    platform::Template wavesLevelsCompletedPanelPrefab;
    std::shared_ptr<const platform::AudioClip> levelCompletedAudio;
    // Editor-set. Off in the designers' scenes, where TestWaves shows the levels: the controller
    // then only draws the visit's style at creation and sums the switched-on waves of the level
    // it is shown (ShowLevel); it reads no progress, hands out no waves and completes nothing.
    bool playsLevel = true;

    const std::vector<platform::Ref<WaveButton>>& WavesButtons() const { return wavesButtons; }
    // The switched-on buttons, in the order they were switched on.
    std::vector<platform::Ref<WaveButton>> ActiveWaves() const;
    ::WaveType WaveType() const override { return _waveType; }
    const WavesLevel& Level() const { return board.Level(); }
    // The level in play, with the state of every button.
    const ::Board& Board() const { return board; }
    bool LevelCompleted() const { return levelCompleted; }
    // The 0-based index of the level on screen.
    std::int32_t LevelIndex() const { return levelIndex; }
    // A solved level played again from the level list, or a level from outside: solving it
    // moves no progress and pays no points.
    bool Replaying() const { return replaying; }
    // The level code's or day's level on screen, if it is one; its LevelIndex is
    // kOutsideLevelIndex.
    const std::optional<OutsideLevel>& Outside() const { return outside; }
    static constexpr std::int32_t kOutsideLevelIndex = -1;
    // A level a designer tries from a tool: played without ads, the consent question or any
    // count of the player's.
    bool Tried() const { return outside && !outside->returnScene.empty(); }
    // Hints bought on this visit.
    std::int32_t HintsUsed() const { return hintsUsed; }
    // Seconds of game time from the level's first frame to its solving, or to now while it is
    // not solved.
    float SecondsTaken() const;
    // The button the offset control shifts: the unlocked one switched on last, on or off by
    // now; null before any was switched on or when every one switched on is locked.
    WaveButton* ActiveWaveButton() const;

    // A button switched on, by a tap or a hint. One already on changes nothing.
    void OnWaveActivated(WaveButton& waveButton);
    // A button switched off; one that is not on only recomputes.
    void OnWaveDeactivated(WaveButton& waveButton);
    // A hint settled the button as a correct wave: it is on, locked, back at offset 0, and the
    // offset control never moves it again.
    void OnWaveRevealed(WaveButton& waveButton);
    // The offset control: shifts ActiveWaveButton() by `value` truncated toward zero. Nothing
    // happens without one, or once the level is solved. Throws ArgumentOutOfRangeError for a
    // value beyond the 32-bit range.
    void OnWaveOffsetChanged(float value);
    // The hint button: buys a hint unless the level is solved.
    void OnHintRequest();
    // Sums the active buttons' shifted waves, clamps the sum and morphs the main drawer to it.
    void RefreshWave();
    // For a controller that does not play its own level: the level whose waves are summed from
    // now on, with no button switched on.
    void ShowLevel(const WavesLevel& shown);
    // answerWaveBounds as the board takes them.
    SumBounds Bounds() const { return {answerWaveBounds.x, answerWaveBounds.y}; }

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    // The buttons keep their state on the board, and change it there.
    friend class WaveButton;

    // Puts button i on seat i of a board of the level.
    void SetBoard(const WavesLevel& shown);
    std::int32_t SeatOf(const WaveButton& waveButton) const;
    // Recomputes, tests for completion, tells onWavesChanged and, if the wave the offset control
    // moves changed, onActiveWaveChanged.
    void AfterChange();
    void TellShiftTarget();
    void TestCompletion();
    // The completion task; its first step runs inside the solving call.
    platform::Task OnLevelCompleted();
    void PaceInterstitial();

    ::Board board;
    ::Wave answerWave = ::Wave(1);
    // The seat of the button onActiveWaveChanged last told of.
    std::optional<std::int32_t> toldShiftTarget;
    ::WaveType _waveType = ::WaveType::Bezier;
    bool levelCompleted = false;
    std::int32_t levelIndex = 0;
    bool replaying = false;
    std::optional<OutsideLevel> outside;
    std::int32_t hintsUsed = 0;
    float startTime = 0;
    std::optional<float> solvedTime;
};
