// The "UtilityPrefabs" list: the templates of the app-wide services, and the data assets
// they carry.
#include <memory>

#include "content/embedded_files.h"
#include "content/languages.h"
#include "content/registration.h"
#include "content/ui_elements.h"
#include "core/game_levels.h"
#include "core/waves_level_parser.h"
#include "generation/endless_levels.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "presentation/key_button.h"
#include "shell/asset_names.h"
#include "shell/audio_manager.h"
#include "shell/back_listener.h"
#include "shell/back_manager.h"
#include "shell/language_controller.h"
#include "shell/loading_canvas.h"
#include "shell/player_notice.h"
#include "shell/prefabs_list.h"
#include "shell/template_names.h"
#include "shell/user_preferences.h"

namespace content {

namespace {

using platform::SceneObject;
using platform::Template;

// The layout's logical size: a portrait phone screen.
constexpr platform::Vec2 kScreen{1080, 1920};
// Wide enough for 16:9 beside a 1920 high layout, high enough for 9:21 under a 1080 wide one.
constexpr platform::Vec2 kOverlayArea{3520, 2620};

std::shared_ptr<platform::Asset> LoadLevels() {
    auto asset = std::make_shared<ScriptableWavesLevels>();
    // Keeps only the parsed levels, in the asset type that GameLevels holds. GetWavesLevel serves
    // them by index, so reordering levels.json changes which level a position stands for.
    asset->levels = WavesLevelParser::Parse(EmbeddedFile("levels.json"), "levels.json").levels;
    return asset;
}

std::shared_ptr<platform::Asset> LoadMixer() {
    auto mixer = std::make_shared<platform::AudioMixer>(Assets::kMainMixer);
    mixer->Expose(AudioManager::MIXER_VOLUME_KEY);
    return mixer;
}

Template LanguageControllerTemplate() {
    return Template("LanguageController", [](SceneObject& root) {
        auto& controller = root.AddComponent<BranticInc::LanguageController>();
        platform::Engine& engine = root.GetEngine();
        if (const auto list = engine.LoadAsset<LanguageList>(Assets::kLanguages)) {
            controller.languages = list->files;
        }
    });
}

Template GameLevelsTemplate() {
    return Template("GameLevels", [](SceneObject& root) {
        auto& levels = root.AddComponent<GameLevels>();
        levels.gameLevels = root.GetEngine().LoadAsset<ScriptableWavesLevels>(Assets::kWavesLevels);
        levels.endlessLevels = EndlessLevel;
    });
}

Template PreferencesTemplate() {
    return Template("UserPreferences",
                    [](SceneObject& root) { root.AddComponent<UserPreferences>(); });
}

Template OverlayTileTemplate() {
    return Template("OverlayTile", [](SceneObject& root) {
        root.AddComponent<platform::UiRect>().size = {240, 240};
        root.AddComponent<platform::Image>().color = {0.09f, 0.11f, 0.2f, 1};
        root.SetActive(false);
    });
}

Template LoadingCanvasTemplate() {
    return Template("LoadingCanvas", [](SceneObject& root) {
        auto& canvas = root.AddComponent<platform::Canvas>();
        canvas.sortingOrder = 100;
        root.AddComponent<platform::UiRect>().size = kScreen;
        auto& overlay = root.AddComponent<LoadingCanvas>();
        overlay.canvas = canvas;
        // Takes every press while the overlay is up, gaps between tiles included, so nothing
        // half hidden behind a transition can be tapped.
        SceneObject& blocker = root.GetEngine().CreateObject("InputBlocker", &root);
        blocker.AddComponent<platform::UiRect>().fillScreen = true;
        blocker.AddComponent<platform::Image>().color = {0, 0, 0, 0};
        overlay.spawnElementPrefab = OverlayTileTemplate();
        // Staggered rows of overlapping tiles over the layout and the bars beside it, for
        // windows from a landscape 16:9 to a tall 9:21 phone. Few large tiles (238), half of
        // them a frame: a frame full of tiles is slow to draw in a phone's browser, so each way
        // takes two.
        overlay.spawnSize = kOverlayArea;
        overlay.spawnOffset = {220, 190};
        overlay.evenOffset = 110;
        overlay.onStepElements = 120;
        overlay.SpawnCanvasElements();
    });
}

Template BackManagerTemplate() {
    return Template("BackManager",
                    [](SceneObject& root) { root.AddComponent<BranticInc::BackManager>(); });
}

Template AudioManagerTemplate() {
    return Template("AudioManager", [](SceneObject& root) {
        auto mixer = root.GetEngine().LoadAsset<platform::AudioMixer>(Assets::kMainMixer);
        auto& manager = root.AddComponent<AudioManager>();
        manager.mixer = mixer;
        manager.sources = 4;
        manager.audioSourcePrefab = Template("AudioSource", [mixer](SceneObject& source) {
            source.AddComponent<platform::AudioSource>().output = mixer;
        });
    });
}

Template NoticeTemplate() {
    return Template("PlayerNotice", [](SceneObject& root) {
        // Above the transition overlay, so a notice shows through a scene change.
        root.AddComponent<platform::Canvas>().sortingOrder = 110;
        root.AddComponent<platform::UiRect>().size = kScreen;
        auto& notice = root.AddComponent<PlayerNotice>();
        const platform::Ref<PlayerNotice> target(notice);
        // The notice is the screen in front while it is up: nothing under it takes a press or a
        // key, and back closes it.
        SceneObject& cover = root.GetEngine().CreateObject("NoticeCover", &root);
        cover.AddComponent<platform::UiRect>().fillScreen = true;
        cover.AddComponent<platform::Image>().color = {0, 0, 0, 0.45f};
        cover.AddComponent<BranticInc::BackListener>().onBackAction.Add(
            [target] { target->Hide(); });
        // The message is its one control, for the keyboard's ring and a screen reader, which
        // reads it out: Return, Space or a press closes it.
        SceneObject& message = root.GetEngine().CreateObject("Message", &cover);
        AddRect(message, {0.5f, 1}, {0, -300}, {1000, 170});
        message.AddComponent<platform::Image>().color = {0.13f, 0.15f, 0.26f, 0.95f};
        message.AddComponent<platform::Button>().onClick.Add([target] { target->Hide(); });
        message.AddComponent<KeyButton>().keys = {platform::Key::Return, platform::Key::Space};
        auto& words = message.AddComponent<platform::Text>();
        words.fontSize = 40;
        words.color = {1, 0.8f, 0.25f, 1};
        words.raycastTarget = false;
        notice.message = words;
        notice.shown = cover;
    });
}

}  // namespace

void RegisterUtilityPrefabs(platform::Engine& engine) {
    engine.RegisterAsset(Assets::kLanguages, [] { return LanguagesIn(EmbeddedFiles()); });
    engine.RegisterAsset(Assets::kWavesLevels, LoadLevels);
    engine.RegisterAsset(Assets::kMainMixer, LoadMixer);
    engine.RegisterAsset(Assets::kUtilityPrefabs, [] {
        auto list = std::make_shared<PrefabsList>();
        list->prefabsList = {
            {UtilityPrefabIds::kLanguageController, LanguageControllerTemplate()},
            {UtilityPrefabIds::kGameLevels, GameLevelsTemplate()},
            {UtilityPrefabIds::kPreferences, PreferencesTemplate()},
            {UtilityPrefabIds::kLoadingCanvas, LoadingCanvasTemplate()},
            {UtilityPrefabIds::kBackManager, BackManagerTemplate()},
            {UtilityPrefabIds::kAudioManager, AudioManagerTemplate()},
            {UtilityPrefabIds::kNotice, NoticeTemplate()},
        };
        return list;
    });
}

}  // namespace content
