#pragma once

#include <memory>
#include <string_view>

#include "platform/object.h"
#include "platform/scene.h"
#include "shell/prefabs_list.h"

class AudioManager;
class GameLevels;
class LoadingCanvas;
class UserPreferences;
namespace BranticInc {
class BackManager;
class LanguageController;
}  // namespace BranticInc

// The service locator. The first access to any accessor creates the "Game" object, which builds
// the app-wide services from the "UtilityPrefabs" templates in a fixed order and keeps them
// for the rest of the run. An accessor gives none for a service the bootstrap never reached.
class Game : public platform::Component {
  public:
    static platform::Ref<BranticInc::LanguageController> LanguageController();
    static platform::Ref<::GameLevels> GameLevels();
    static platform::Ref<::UserPreferences> UserPreferences();
    static platform::Ref<::LoadingCanvas> LoadingCanvas();
    static platform::Ref<BranticInc::BackManager> BackManager();
    static platform::Ref<::AudioManager> AudioManager();

    std::shared_ptr<PrefabsList> utilityPrefabs;

  protected:
    void OnCreate() override;

  private:
    static Game& Instance();
    void InitializeDependencies();
    void SetQualitySettings();
    // Instantiates the template registered under the id and takes its T.
    template <class T>
    platform::Ref<T> Spawn(std::string_view id, bool asChild);

    platform::Ref<BranticInc::LanguageController> _languageController;
    platform::Ref<::GameLevels> _gameLevels;
    platform::Ref<::UserPreferences> _userPreferences;
    platform::Ref<::LoadingCanvas> _loadingCanvas;
    platform::Ref<BranticInc::BackManager> _backManager;
    platform::Ref<::AudioManager> _audioManager;
};
