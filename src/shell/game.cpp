/*
 * Builds the app-wide services on first use and hands out references to them. An accessor goes
 * through Instance, which creates the "Game" object when the engine has none yet; its OnCreate
 * records the instance, keeps the object across scene loads and spawns the services from their
 * templates. The instance is held per engine, not in a plain global. The spawn order matters: the
 * language is chosen as soon as its controller exists, and the notice, spawned last, looks up
 * earlier services through these same accessors.
 */
#include "shell/game.h"

#include <string>

#include "core/game_levels.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "shell/asset_names.h"
#include "shell/audio_manager.h"
#include "shell/back_manager.h"
#include "shell/game_language.h"
#include "shell/language_controller.h"
#include "shell/loading_canvas.h"
#include "shell/player_notice.h"
#include "shell/template_names.h"
#include "shell/user_preferences.h"

namespace {
struct GameStatics {
    platform::Ref<Game> instance;
};

GameStatics& Statics() {
    return platform::Engine::Current().Local<GameStatics>();
}
}  // namespace

Game& Game::Instance() {
    GameStatics& statics = Statics();
    if (!statics.instance) {
        // The return below relies on OnCreate having set statics.instance by the time AddComponent
        // returns.
        platform::Engine::Current().CreateObject("Game").AddComponent<Game>();
    }
    return *statics.instance;
}

platform::Ref<BranticInc::LanguageController> Game::LanguageController() {
    return Instance()._languageController;
}
platform::Ref<::GameLevels> Game::GameLevels() {
    return Instance()._gameLevels;
}
platform::Ref<::UserPreferences> Game::UserPreferences() {
    return Instance()._userPreferences;
}
platform::Ref<::LoadingCanvas> Game::LoadingCanvas() {
    return Instance()._loadingCanvas;
}
platform::Ref<BranticInc::BackManager> Game::BackManager() {
    return Instance()._backManager;
}
platform::Ref<::AudioManager> Game::AudioManager() {
    return Instance()._audioManager;
}

void Game::OnCreate() {
    // Set before the services are built: PlayerNotice asks for Game::UserPreferences() in its own
    // OnCreate, and with no instance recorded that call would go on to create a second Game.
    Statics().instance = this;
    GetEngine().KeepAcrossLoads(Object());
    InitializeDependencies();
    SetQualitySettings();
}

template <class T>
platform::Ref<T> Game::Spawn(std::string_view id, bool asChild) {
    if (!utilityPrefabs) {
        throw platform::NullReferenceError("The template list \"UtilityPrefabs\" is missing");
    }
    const platform::Template prefab = utilityPrefabs->GetPrefab(id);
    if (!prefab) {
        throw platform::NullReferenceError("\"UtilityPrefabs\" has no template \"" +
                                           std::string(id) + "\"");
    }
    platform::SceneObject& instance =
        GetEngine().Instantiate(prefab, asChild ? &Object() : nullptr);
    return instance.GetComponent<T>();
}

void Game::InitializeDependencies() {
    utilityPrefabs = GetEngine().LoadAsset<PrefabsList>(Assets::kUtilityPrefabs);
    _languageController =
        Spawn<BranticInc::LanguageController>(UtilityPrefabIds::kLanguageController, true);
    // The controller has to exist by now, because the device's language is matched against the
    // files it holds; with no controller to be found the answer would be English.
    _languageController->SetLanguage(GameLanguage::GetSystemLanguageForDevice());
    _gameLevels = Spawn<::GameLevels>(UtilityPrefabIds::kGameLevels, true);
    _userPreferences = Spawn<::UserPreferences>(UtilityPrefabIds::kPreferences, true);
    _loadingCanvas = Spawn<::LoadingCanvas>(UtilityPrefabIds::kLoadingCanvas, false);
    _backManager = Spawn<BranticInc::BackManager>(UtilityPrefabIds::kBackManager, true);
    _audioManager = Spawn<::AudioManager>(UtilityPrefabIds::kAudioManager, true);
    // Its own canvas above every screen, so it is kept across loads by itself.
    Spawn<PlayerNotice>(UtilityPrefabIds::kNotice, false);
    platform::AnalyticsSdk::Initialize();
}

void Game::SetQualitySettings() {
    platform::Device::SetVSyncCount(0);
    platform::Device::SetTargetFrameRate(60);
    platform::Device::SetSleepTimeout(platform::Device::kNeverSleep);
}
