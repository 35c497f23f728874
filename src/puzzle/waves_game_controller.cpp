/*
 * Carries one puzzle visit from the choice of its level to the detection of its solution. OnCreate
 * settles the level and seats the buttons on its board, then OnStart hands out the waves and
 * starts the clock. After that, taps, hints and the offset control write to the board first and
 * normally go on to AfterChange, which recomputes the sum, tests it and tells the listeners. The
 * board is the single source of button state, so the queries here translate its seats back into
 * buttons.
 */
#include "puzzle/waves_game_controller.h"

#include <optional>
#include <string>

#include "core/extensions.h"
#include "core/game_levels.h"
#include "monetisation/ads_controller.h"
#include "monetisation/rodo.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/float_text.h"
#include "platform/time.h"
#include "presentation/screen_events_system.h"
#include "puzzle/level_choice.h"
#include "puzzle/level_hand_off.h"
#include "puzzle/wave_button.h"
#include "puzzle/wave_hint_controller.h"
#include "shell/game.h"
#include "shell/user_preferences.h"

namespace {
// Progress per second of the sum's morph: a quarter of a second.
constexpr float kMorphSpeed = 4;
}  // namespace

void WavesGameController::OnCreate() {
    // Seats the buttons on an empty level first, so they are on this controller's board even on
    // the paths below that load no level.
    SetBoard({});
    if (!playsLevel) {
        _waveType = Extensions::RandomEnum<::WaveType>(GetEngine().Random());
        return;
    }
    outside = LevelChoice::TakeOutsideLevel();
    // The first use of the facade starts the SDK, before the consent check below.
    const platform::Ref<AdsController> ads = Tried() ? nullptr : AdsController::Instance();
    if (ads) {
        ads->ShowBannerAd();
    }
    const std::int32_t progress = Game::UserPreferences()->PlayerData().wavesProgress;
    const platform::Ref<GameLevels> levels = Game::GameLevels();
    // The progress is also the index of the next level to solve: at progress 7 the visit plays
    // level 7, and a replay may pick 0 to 6.
    levelIndex = progress;
    // A solved level picked from the level list is played again, without moving the progress.
    if (const std::optional<std::int32_t> replay = LevelChoice::TakeReplay();
        replay && *replay >= 0 && *replay < progress && !levels->AreWavesFinished(*replay)) {
        levelIndex = *replay;
        replaying = true;
    }
    // Tested after the replay was taken, so an outside level wins and overwrites its index.
    if (outside) {
        // Played like a replay: whoever finished the catalogue can still play it.
        SetBoard(outside->level);
        levelIndex = kOutsideLevelIndex;
        replaying = true;
    } else if (levels->AreWavesFinished(levelIndex)) {
        // Off before the first frame, so the buttons never get waves.
        SetEnabled(false);
        GetEngine().Instantiate(wavesLevelsCompletedPanelPrefab);
    } else {
        SetBoard(levels->GetWavesLevel(levelIndex));
    }
    _waveType = Extensions::RandomEnum<::WaveType>(GetEngine().Random());
    if (!Tried()) {
        RODO::TryOpenRODOPanel();
    }
}

void WavesGameController::OnStart() {
    if (!playsLevel) {
        return;
    }
    HandOutLevel(Level(), wavesButtons, *mainWaveDrawer, *correctWaveDrawer);
    // Set before onLevelLoaded is raised, so its listeners can already read SecondsTaken().
    startTime = platform::Time::SinceStart();
    onLevelLoaded.Raise(levelIndex);
}

// Replaces the whole board, dropping the switches, offsets and locks of the old one, and raises no
// event. With toldShiftTarget cleared, the first wave switched on next is announced even if its
// seat is the one last told.
void WavesGameController::SetBoard(const WavesLevel& shown) {
    board = ::Board(shown, static_cast<std::int32_t>(wavesButtons.size()));
    toldShiftTarget.reset();
    for (std::size_t i = 0; i < wavesButtons.size(); ++i) {
        wavesButtons[i]->TakeSeat(*this, static_cast<std::int32_t>(i));
    }
}

// Finds the seat by the button's identity, not by its waveId, and throws for a button that is not
// in wavesButtons.
std::int32_t WavesGameController::SeatOf(const WaveButton& waveButton) const {
    for (std::size_t i = 0; i < wavesButtons.size(); ++i) {
        if (wavesButtons[i].Get() == &waveButton) {
            return static_cast<std::int32_t>(i);
        }
    }
    throw platform::ArgumentError("The wave button \"" + waveButton.Object().Name() +
                                  "\" is not one of the game controller's");
}

std::vector<platform::Ref<WaveButton>> WavesGameController::ActiveWaves() const {
    std::vector<platform::Ref<WaveButton>> active;
    for (const std::int32_t seat : board.SwitchedOn()) {
        active.push_back(wavesButtons[static_cast<std::size_t>(seat)]);
    }
    return active;
}

WaveButton* WavesGameController::ActiveWaveButton() const {
    const std::optional<std::int32_t> seat = board.ShiftTarget();
    return seat ? wavesButtons[static_cast<std::size_t>(*seat)].Get() : nullptr;
}

void WavesGameController::OnWaveActivated(WaveButton& waveButton) {
    if (board.SwitchOn(SeatOf(waveButton))) {
        AfterChange();
    }
}

void WavesGameController::OnWaveDeactivated(WaveButton& waveButton) {
    board.SwitchOff(SeatOf(waveButton));
    AfterChange();
}

void WavesGameController::OnWaveRevealed(WaveButton& waveButton) {
    // Level records are solved at offset 0, and a locked wave is never shifted again.
    const std::int32_t seat = SeatOf(waveButton);
    // Read before the writes below, which would make it true every time. A wave on at offset 3
    // needs a new sum; one on at offset 0 only gets its lock.
    const bool settled = board.IsOn(seat) && board.Offset(seat) == 0;
    board.SwitchOn(seat);
    board.Lock(seat);
    board.SetOffset(seat, 0);
    if (settled) {
        // The sum already holds the wave where it belongs.
        onWavesChanged.Raise();
        // Locking alone can hand the offset control to another wave, so the target is checked
        // although the sum stays.
        TellShiftTarget();
    } else {
        AfterChange();
    }
}

void WavesGameController::OnWaveOffsetChanged(float value) {
    const std::optional<std::int32_t> seat = board.ShiftTarget();
    if (!seat || levelCompleted) {
        return;
    }
    const double amount = value;
    // Compared as double, because as a float the lower limit would round to -2147483648 and shut
    // out that valid value. The test is negated so that NaN, which fails both comparisons, throws
    // too. It must precede the cast, which is undefined for values that do not fit.
    if (!(amount > -2147483649.0 && amount < 2147483648.0)) {
        throw platform::ArgumentOutOfRangeError("An offset of " + platform::FloatToText(value) +
                                                " samples does not fit in 32 bits");
    }
    // The cast drops the fraction: 2.9 shifts by 2 and -2.9 by -2.
    board.SetOffset(*seat, static_cast<std::int32_t>(amount));
    AfterChange();
}

void WavesGameController::OnHintRequest() {
    if (!levelCompleted && hintController->RequestHint(Level())) {
        ++hintsUsed;
    }
}

void WavesGameController::RefreshWave() {
    answerWave = board.Sum(Bounds());
    // The morph starts from the wave the drawer holds now. Completion is asked of the board, so it
    // does not wait for the morph to end.
    mainWaveLerp->Lerp(mainWaveDrawer->Wave(), answerWave, kMorphSpeed, *mainWaveDrawer);
}

float WavesGameController::SecondsTaken() const {
    // Fixed once solvedTime is set: a start at 12 and a solution at 40.5 give 28.5 however much
    // later it is asked.
    return solvedTime.value_or(platform::Time::SinceStart()) - startTime;
}

void WavesGameController::ShowLevel(const WavesLevel& shown) {
    SetBoard(shown);
}

// The test runs before the events, so onWavesChanged listeners see LevelCompleted() as this change
// left it.
void WavesGameController::AfterChange() {
    RefreshWave();
    TestCompletion();
    onWavesChanged.Raise();
    TellShiftTarget();
}

void WavesGameController::TellShiftTarget() {
    const std::optional<std::int32_t> seat = board.ShiftTarget();
    if (seat == toldShiftTarget) {
        return;
    }
    // Stored before raising, so a listener that causes another change is not told the same target
    // again.
    toldShiftTarget = seat;
    onActiveWaveChanged.Raise(ActiveWaveButton());
}

void WavesGameController::TestCompletion() {
    // Any combination that reaches the target counts, but only once.
    if (!playsLevel || levelCompleted || !board.Solved(Bounds())) {
        return;
    }
    // Set before the task starts, because its first step runs inside StartTask and SecondsTaken()
    // must be final by then.
    solvedTime = platform::Time::SinceStart();
    StartTask(OnLevelCompleted());
    levelCompleted = true;
    ScreenEventsSystem* screenEvents = ScreenEventsSystem::current();
    if (!screenEvents) {
        throw platform::NullReferenceError("The puzzle scene has no ScreenEventsSystem to block");
    }
    screenEvents->isActive = false;
}
