/*
 * Lets a test run the shell's services on a test engine with hand-made data. The fixture registers
 * a factory for the asset "UtilityPrefabs"; the list it returns pairs each service id with a
 * template whose callback adds the component and fills in its fields. The factory holds copies of
 * the fixture's fields from the moment it was registered, so a test sets the fields first and then
 * calls Restart(), which registers a new factory on the new run. The device language differs: the
 * device backend reads the fixture's field through a reference.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/game_levels.h"
#include "engine_fixture.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/device_backend.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "shell/audio_manager.h"
#include "shell/back_manager.h"
#include "shell/game.h"
#include "shell/language_controller.h"
#include "shell/loading_canvas.h"
#include "shell/player_notice.h"
#include "shell/prefabs_list.h"
#include "shell/user_preferences.h"

// A device whose language the test sets.
class FixedLanguageDevice final : public platform::DeviceBackend {
  public:
    // Holds a reference to the test's variable, so that variable must outlive the device, and a
    // later change to it shows in the next PreferredLanguage() call.
    explicit FixedLanguageDevice(platform::SystemLanguage& language) : language_(language) {}

    platform::SystemLanguage PreferredLanguage() override { return language_; }
    void ApplyDisplaySettings(const platform::DisplaySettings&) override {}
    bool OpenUrl(const std::string&) override { return true; }

  private:
    platform::SystemLanguage& language_;
};

// The sections are taken by value and moved in. The file is handed out as a shared pointer, so
// whoever holds it sees sections added later.
inline std::shared_ptr<LanguageFile> MakeLanguageFile(platform::SystemLanguage language,
                                                      std::vector<LanguageSection> sections) {
    auto file = std::make_shared<LanguageFile>();
    file->SetLanguage(language);
    file->sections = std::move(sections);
    return file;
}

// The smallest "UtilityPrefabs" the bootstrap accepts: the services with just enough data,
// the player file in a fresh directory and the device language set by the test. Restart() gives
// a new run on the same files.
class MinimalServices : public EngineFixture {
  protected:
    // The field initialisers have run by now, so this first run has both language files and
    // English. A derived fixture's constructor body comes later still, after the factory has taken
    // its copies.
    MinimalServices() { Start(engine); }

    // Start() has to come second: the asset is registered on one particular engine, and the new
    // run needs its own registration.
    void Restart() {
        EngineFixture::Restart(2);
        Start(engine);
    }

    // Asks Game for the service, so a test changes the same record the game works with. The
    // pointer is dereferenced unchecked: the service has to exist.
    UserPreferences& Preferences() { return *Game::UserPreferences(); }

    // An id the list leaves out, from the next Restart() on.
    std::string leftOut;

    platform::SystemLanguage deviceLanguage = platform::SystemLanguage::English;
    // Both files have the same key with different texts, so the text on screen tells which
    // language was picked.
    std::vector<std::shared_ptr<LanguageFile>> languages{
        MakeLanguageFile(platform::SystemLanguage::English, {{"close_button", "Close"}}),
        MakeLanguageFile(platform::SystemLanguage::Polish, {{"close_button", "Zamknij"}})};
    // As the shipped mixer: "Volume" exposed at full level.
    std::shared_ptr<platform::AudioMixer> mixer;

  private:
    void Start(platform::Engine& run) {
        platform::Device::SetBackend(std::make_shared<FixedLanguageDevice>(deviceLanguage));
        // Each run gets its own mixer, so a level set in one run does not reach the next. The
        // field follows along and points to the mixer of the current run.
        mixer = std::make_shared<platform::AudioMixer>("Mixer");
        mixer->Expose(AudioManager::MIXER_VOLUME_KEY);
        // Setting leftOut or mixer after this line does not reach this run. The copied vector
        // still points to the same LanguageFile objects: a section added to one of them is seen, a
        // file added to the vector is not.
        run.RegisterAsset("UtilityPrefabs", [languages = languages, mixer = mixer,
                                             leftOut = leftOut] {
            using platform::SceneObject;
            using platform::Template;
            auto list = std::make_shared<PrefabsList>();
            list->prefabsList = {
                {"language_controller",
                 Template("LanguageController",
                          [languages](SceneObject& root) {
                              root.AddComponent<BranticInc::LanguageController>().languages =
                                  languages;
                          })},
                {"game_levels", Template("GameLevels",
                                         [](SceneObject& root) {
                                             root.AddComponent<GameLevels>().gameLevels =
                                                 std::make_shared<ScriptableWavesLevels>();
                                         })},
                {"preferences",
                 Template("UserPreferences",
                          [](SceneObject& root) { root.AddComponent<UserPreferences>(); })},
                {"loading_canvas", Template("LoadingCanvas",
                                            [](SceneObject& root) {
                                                auto& canvas =
                                                    root.AddComponent<platform::Canvas>();
                                                // The canvas is added first because LoadingCanvas is
                                                // given that very component.
                                                root.AddComponent<LoadingCanvas>().canvas = canvas;
                                            })},
                {"back_manager",
                 Template("BackManager",
                          [](SceneObject& root) { root.AddComponent<BranticInc::BackManager>(); })},
                {"audio_manager",
                 Template("AudioManager",
                          [mixer](SceneObject& root) {
                              auto& audio = root.AddComponent<AudioManager>();
                              audio.mixer = mixer;
                              audio.sources = 2;
                              audio.audioSourcePrefab =
                                  Template("AudioSource", [mixer](SceneObject& source) {
                                      // Each source made from this template plays into the run's
                                      // one mixer, the same that AudioManager holds.
                                      source.AddComponent<platform::AudioSource>().output = mixer;
                                  });
                          })},
                {"notice", Template("PlayerNotice",
                                    [](SceneObject& root) {
                                        // The text sits on a child object of its own, apart from
                                        // the PlayerNotice component. Tests find it by the name
                                        // "Message", so a new name here must be followed there.
                                        auto& text =
                                            root.GetEngine().CreateObject("Message", &root);
                                        auto& notice = root.AddComponent<PlayerNotice>();
                                        notice.message = text.AddComponent<platform::Text>();
                                        notice.shown = text;
                                    })},
            };
            // The list is built whole and then thinned, by the closure's own copy of leftOut. With
            // "notice" in it, the seven entries become six.
            std::erase_if(list->prefabsList,
                          [&leftOut](const Prefab& entry) { return entry.id == leftOut; });
            return list;
        });
    }
};
