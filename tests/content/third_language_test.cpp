/*
 * Puts the game on a device that prefers German and reads its texts with and without a German
 * language file. The fixture sets the device before registering the content; AddGermanFile then
 * replaces the languages asset with one built from the embedded files and the German one. That has
 * to happen before ConsentTitle, which opens the loading scene and reads the text a player would
 * see. Without the file, the same path must end in English.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "content/content.h"
#include "content/embedded_files.h"
#include "content/languages.h"
#include "engine_fixture.h"
#include "platform/device_backend.h"
#include "platform/ui.h"
#include "shell/asset_names.h"
#include "shell/game.h"
#include "shell/game_language.h"
#include "shell/language_controller.h"
#include "shell/scene_names.h"
#include "shell/template_names.h"

namespace third_language_test {

// A German language file, as a translator would add it beside en.json and pl.json: its header
// names its language and its plural rule; no code knows German texts.
constexpr std::string_view kGerman = R"({
  "language": 56,
  "plural_forms": "n != 1",
  "sections": [
    {"key": "consent_title", "message": "Deine Privatsphäre"},
    {"key": "consent_agree_button", "message": "Ich stimme zu"},
    {"key": "levels_kept", "message": "{0} Level behalten",
     "plural": ["{0} Level behalten", "{0} Level behalten"]}
  ]
})";

// Stands in for the platform: only the preferred language matters here, so display settings and
// links are ignored.
class GermanDevice final : public platform::DeviceBackend {
  public:
    platform::SystemLanguage PreferredLanguage() override {
        return platform::SystemLanguage::German;
    }
    void ApplyDisplaySettings(const platform::DisplaySettings&) override {}
    void OpenUrl(const std::string&) override {}
};

class ThirdLanguage : public EngineFixture {
  protected:
    ThirdLanguage() : EngineFixture(3) {
        platform::Device::SetBackend(std::make_shared<GermanDevice>());
        content::Register(engine);
    }

    void AddGermanFile() {
        std::map<std::string_view, std::string_view> files = content::EmbeddedFiles();
        // A map's emplace leaves an existing entry alone, so the test's text is used only as long
        // as no embedded file has this name.
        files.emplace("lang/de.json", kGerman);
        // The lambda holds its own copy of the map, because the local one is gone by the time the
        // asset is loaded.
        engine.RegisterAsset(Assets::kLanguages, [files] { return content::LanguagesIn(files); });
    }

    // The consent panel's title, a second after the puzzle opens for a fresh player.
    std::string ConsentTitle() {
        engine.OpenScene(Scenes::kLoadingScene);
        // Enough steps for the loading scene, the change to the puzzle and the second before the
        // consent panel comes in.
        Steps(240);
        const platform::SceneObject* title = Find(engine.FindObject(Templates::kRodoInfo), "Title");
        // A missing title becomes a readable text, so the comparison fails with a clear message
        // instead of a crash.
        return title ? title->GetComponent<platform::Text>()->text : "no consent title";
    }
    static const platform::SceneObject* Find(const platform::SceneObject* root,
                                             std::string_view name) {
        // Searches depth first, each child before its own children. A null root skips the loop and
        // gives null, so a consent panel that never appeared needs no check by the caller.
        for (std::size_t i = 0; root && i < root->ChildCount(); ++i) {
            const platform::SceneObject& child = root->Child(i);
            if (child.Name() == name) {
                return &child;
            }
            if (const platform::SceneObject* found = Find(&child, name)) {
                return found;
            }
        }
        return nullptr;
    }
};

TEST_F(ThirdLanguage, AGermanFileAloneMakesTheGameGermanOnAGermanDevice) {
    AddGermanFile();
    EXPECT_EQ(ConsentTitle(), "Deine Privatsphäre");
    EXPECT_EQ(GameLanguage::CurrentDeviceLanguageSystem(), platform::SystemLanguage::German);
    // For 2 the rule n != 1 picks the second form and {0} becomes 2. Both German forms read alike,
    // so this checks the number put in and not which form was picked.
    EXPECT_EQ(Game::LanguageController()->GetMessage("levels_kept", 2), "2 Level behalten");
    EXPECT_FALSE(LoggedError());
}

TEST_F(ThirdLanguage, WithoutTheFileAGermanDeviceGetsEnglish) {
    // The file is left out on purpose: the device still asks for German, and the language in use
    // must be English.
    EXPECT_EQ(ConsentTitle(), "Your privacy");
    EXPECT_EQ(GameLanguage::CurrentDeviceLanguageSystem(), platform::SystemLanguage::English);
}

}  // namespace third_language_test
