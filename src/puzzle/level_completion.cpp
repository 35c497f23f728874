// The completion task of the game controller: what happens between the solving tap and the
// level-completed panel.
#include <cstdint>

#include "monetisation/ads_controller.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "presentation/screen_events_system.h"
#include "puzzle/currency.h"
#include "puzzle/wave_hint_controller.h"
#include "puzzle/waves_game_controller.h"
#include "shell/analytics_controller.h"
#include "shell/audio_manager.h"
#include "shell/daily_record.h"
#include "shell/game.h"
#include "shell/user_preferences.h"

namespace {
constexpr float kBeforePacingSeconds = 1;
constexpr float kAfterPacingSeconds = 0.75f;
constexpr std::int32_t kSolvedVibrationMilliseconds = 80;
}  // namespace

platform::Task WavesGameController::OnLevelCompleted() {
    PlayerData& playerData = Game::UserPreferences()->PlayerData();
    // The count only paces interstitials, which a tried level never shows.
    if (!Tried()) {
        CountUp(playerData.completedGames);
    }
    if (outside && outside->day) {
        RecordDailySolved(playerData, *outside->day);
    } else if (replaying && !outside) {
        CountUp(playerData.replays);
    }
    if (!replaying) {
        // At the limit the endless level there is played again.
        CountUp(playerData.wavesProgress);
        // A solved level pays for one hint, once.
        Currency::AddHints(WaveHintController::HINT_PRICE);
    }
    // A failed write must not leave the player on a solved level with taps blocked and no way
    // on: the raised progress stays in memory and the next save writes it.
    Game::UserPreferences()->TrySave("The solved level");
    // The raised progress is the 1-based number of the level just solved; a replay was
    // reported when it was first solved.
    if (!replaying) {
        CustomAnalytics::AnalyticsController::OnLevelFinished("Waves", playerData.wavesProgress);
    }
    Game::AudioManager()->Play(levelCompletedAudio);
    Game::AudioManager()->Vibrate(kSolvedVibrationMilliseconds);
    onLevelCompleted.Raise();
    co_await platform::WaitSeconds(kBeforePacingSeconds);

    if (!Tried()) {
        PaceInterstitial();
    }
    ScreenEventsSystem* screenEvents = ScreenEventsSystem::current();
    if (!screenEvents) {
        throw platform::NullReferenceError("The puzzle scene has no ScreenEventsSystem to stop");
    }
    screenEvents->SetEnabled(false);
    co_await platform::WaitSeconds(kAfterPacingSeconds);

    GetEngine().Instantiate(levelCompletedPanelPrefab);
}

void WavesGameController::PaceInterstitial() {
    const platform::Ref<AdsController> ads = AdsController::Instance();
    if (ads && ads->CanAdBeShow()) {
        // The ad does not hold the sequence up: the panel follows on time behind it.
        ads->ShowInterstitialAd();
    }
}
