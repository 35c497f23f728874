/*
 * Creates labels from templates and checks what GetTranslatedText puts into the Text beside it.
 * The fixture supplies the device language and the language tables, which a test changes before it
 * creates a label, because the lookup happens once, during instantiation. Failed lookups are
 * counted through the logged errors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minimal_services.h"
#include "shell/get_translated_text.h"

namespace translated_text_test {

using platform::SceneObject;
using platform::SystemLanguage;
using ::testing::HasSubstr;

class TranslatedTextTest : public MinimalServices {
  protected:
    // A label as a panel's template carries it.
    platform::Text& Label(const std::string& key, bool withNewLines = true) {
        // The key and the flag are set after AddComponent returns, so the fill has to happen later
        // than that, once this hook has set up the whole object.
        const platform::Template label("Label", [key, withNewLines](SceneObject& root) {
            root.AddComponent<platform::Text>().text = "template text";
            auto& translated = root.AddComponent<GetTranslatedText>();
            translated.sectionName = key;
            translated.withNewLines = withNewLines;
        });
        return *engine.Instantiate(label).GetComponent<platform::Text>();
    }

    std::size_t ErrorsNaming(const std::string& what) {
        const auto errors = Errors();
        return static_cast<std::size_t>(std::count_if(
            errors.begin(), errors.end(),
            [&](const std::string& text) { return text.find(what) != std::string::npos; }));
    }
};

TEST_F(TranslatedTextTest, FillsItsTextOnceInTheDeviceLanguage) {
    deviceLanguage = SystemLanguage::Polish;
    languages[1]->sections.push_back({"consent_title", "Twoja\nprywatność"});
    const platform::Text& shown = Label("close_button");
    EXPECT_EQ(shown.text, "Zamknij");
    EXPECT_EQ(Label("consent_title").text, "Twoja\nprywatność");
    EXPECT_EQ(Label("consent_title", false).text, "Twoja prywatność");
    // Keys match by case, and a key that is absent yields an empty text, not the template text.
    EXPECT_EQ(Label("Close_button").text, "");

    Game::LanguageController()->SetLanguage(SystemLanguage::English);
    EXPECT_EQ(shown.text, "Zamknij") << "filled once";
    EXPECT_EQ(Label("close_button").text, "Close");
}

TEST_F(TranslatedTextTest, AFailedLookupLeavesTheTemplateText) {
    languages[0]->sections.push_back({"close_button", "Close again"});
    EXPECT_EQ(Label("close_button").text, "template text");
    // The doubled close_button breaks the lookup of other keys in that table too, so both labels
    // log the same error, which makes the count below 2.
    EXPECT_EQ(Label("next_level_button").text, "template text");
    EXPECT_EQ(ErrorsNaming("\"close_button\" twice"), 2u);
}

TEST_F(TranslatedTextTest, ALabelNeedsATextToFill) {
    const platform::Template bare("Bare", [](SceneObject& root) {
        root.AddComponent<GetTranslatedText>().sectionName = "close_button";
    });
    engine.Instantiate(bare);
    EXPECT_EQ(ErrorsNaming("\"Bare\" has no Text"), 1u);
}

}  // namespace translated_text_test
