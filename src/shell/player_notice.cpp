#include "shell/player_notice.h"

#include "platform/engine.h"
#include "shell/game.h"
#include "shell/language_controller.h"
#include "shell/user_preferences.h"

void PlayerNotice::OnCreate() {
    GetEngine().KeepAcrossLoads(Object());
    message->Object().SetActive(false);
    const platform::Ref<UserPreferences> preferences = Game::UserPreferences();
    if (!preferences) {
        return;
    }
    // Once a run is enough: the progress stays in memory and every later save tries again.
    preferences->onSaveFailed.Add([self = platform::Ref<PlayerNotice>(*this)] {
        if (self && !self->saveFailureShown_) {
            self->saveFailureShown_ = true;
            self->Show(kSaveFailedKey);
        }
    });
    if (preferences->KeptDamagedFile()) {
        Show(kDamagedSaveKey);
    }
}

void PlayerNotice::Show(const std::string& key) {
    if (const platform::Ref<BranticInc::LanguageController> language = Game::LanguageController()) {
        message->text = language->GetMessage(key);
    }
    message->Object().SetActive(true);
    StopAllTasks();
    StartTask(ShowFor(showSeconds));
}

platform::Task PlayerNotice::ShowFor(float seconds) {
    co_await platform::WaitSeconds(seconds);
    message->Object().SetActive(false);
}
