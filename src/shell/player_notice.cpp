#include "shell/player_notice.h"

#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "shell/game.h"
#include "shell/language_controller.h"
#include "shell/user_preferences.h"

void PlayerNotice::OnCreate() {
    GetEngine().KeepAcrossLoads(Object());
    shown->SetActive(false);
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

void PlayerNotice::OnUpdate() {
    if (!shown->ActiveSelf() || !platform::Input::GetPointerUp()) {
        return;
    }
    // Not only a tap on its message: one beside it closes it too.
    const std::vector<platform::SceneObject*> hits =
        platform::UI::RaycastAll(platform::Input::PointerPosition());
    for (const platform::SceneObject* at = hits.empty() ? nullptr : hits.front(); at;
         at = at->Parent()) {
        if (at == shown.Get()) {
            Hide();
            return;
        }
    }
}

void PlayerNotice::Show(const std::string& key) {
    if (const platform::Ref<BranticInc::LanguageController> language = Game::LanguageController()) {
        message->text = language->GetMessage(key);
    }
    shownFrame_ = GetEngine().FrameCount();
    shown->SetActive(true);
    StopAllTasks();
    StartTask(ShowFor(showSeconds));
}

void PlayerNotice::Hide() {
    // The key that brought the notice up is no answer to it.
    if (!shown->ActiveSelf() || GetEngine().FrameCount() == shownFrame_) {
        return;
    }
    StopAllTasks();
    StartTask(HideAfterThisFrame());
}

platform::Task PlayerNotice::HideAfterThisFrame() {
    // Up to the frame's end, so the key that closes it reaches nothing under it too.
    co_await platform::NextFrame();
    shown->SetActive(false);
}

platform::Task PlayerNotice::ShowFor(float seconds) {
    co_await platform::WaitSeconds(seconds);
    shown->SetActive(false);
}
