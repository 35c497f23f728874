/*
 * Follows a text from the device language to the message shown. The device reports a language,
 * GameLanguage resolves it to one that has texts, LanguageController picks the matching
 * LanguageFile, and the file looks up the key. The fixture supplies a device whose language each
 * test can change, plus an English and a Polish file. The last two tests use LanguageFile alone,
 * for its exact-key lookup and its refusal of duplicate keys.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "minimal_services.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "shell/game_language.h"
#include "shell/language_controller.h"
#include "shell/language_file.h"

namespace localisation_test {

using BranticInc::LanguageController;
using platform::SystemLanguage;
using ::testing::HasSubstr;

class LocalisationTest : public ::testing::Test {
  protected:
    LocalisationTest() {
        // The device keeps a reference to deviceLanguage, so a test changes the reported language
        // by assigning the member, with no new backend.
        platform::Device::SetBackend(std::make_shared<FixedLanguageDevice>(deviceLanguage));
    }

    LanguageController& Controller(std::vector<std::shared_ptr<LanguageFile>> languages) {
        auto& controller =
            engine.CreateObject("language_controller").AddComponent<LanguageController>();
        // Set after the component is created, so no file is chosen from this list until
        // SetLanguage is called.
        controller.languages = std::move(languages);
        return controller;
    }

    SystemLanguage deviceLanguage = SystemLanguage::Unknown;
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    std::shared_ptr<LanguageFile> english =
        MakeLanguageFile(SystemLanguage::English, {{"next_level_button", "Next level"}});
    std::shared_ptr<LanguageFile> polish =
        MakeLanguageFile(SystemLanguage::Polish, {{"next_level_button", "Następny poziom"}});
};

TEST_F(LocalisationTest, TheDeviceLanguageResolvesToOneWithTextsAndPicksItsFile) {
    struct Case {
        SystemLanguage device;
        bool testLanguage;
        SystemLanguage resolved;
        const char* message;
    };
    // The last case uses a Polish device on purpose: if the test switch were ignored the result
    // would be Polish, not the English fallback.
    const Case cases[] = {
        {SystemLanguage::German, false, SystemLanguage::English, "Next level"},
        {SystemLanguage::Polish, false, SystemLanguage::Polish, "Następny poziom"},
        {SystemLanguage::English, false, SystemLanguage::English, "Next level"},
        {SystemLanguage::Unknown, false, SystemLanguage::English, "Next level"},
        {SystemLanguage::Russian, false, SystemLanguage::English, "Next level"},
        // The test switch pretends Russian, which then falls back like any other.
        {SystemLanguage::Polish, true, SystemLanguage::English, "Next level"},
    };
    LanguageController& controller = Controller({english, polish});
    for (const Case& c : cases) {
        deviceLanguage = c.device;
        GameLanguage::SetTestLanguage(c.testLanguage);
        // Resolving comes first, since CurrentDeviceLanguageSystem() below reports the outcome of
        // this call. One controller serves all cases, so each round must also replace the file
        // chosen in the previous one.
        controller.SetLanguage(GameLanguage::GetSystemLanguageForDevice());
        EXPECT_EQ(GameLanguage::CurrentDeviceLanguageSystem(), c.resolved);
        EXPECT_EQ(controller.GetMessage("next_level_button"), c.message);
    }
}

TEST_F(LocalisationTest, TheTestSwitchIsOffInEveryNewEngine) {
    GameLanguage::SetTestLanguage(true);
    // Creating the engine is what resets the static language state; nothing else runs between
    // setting the switch and reading it back as off.
    platform::Engine next({.seed = 2, .echoLog = false});
    EXPECT_FALSE(GameLanguage::IsTestLanguage());
    EXPECT_EQ(GameLanguage::CurrentDeviceLanguageSystem(), SystemLanguage::Unknown);
}

TEST_F(LocalisationTest, WithoutAFileForTheLanguageTheFirstFileServes) {
    EXPECT_EQ(GameLanguage::_systemLanguageToTests, SystemLanguage::Russian);
    LanguageController& onlyEnglish = Controller({english});
    onlyEnglish.SetLanguage(SystemLanguage::Polish);
    EXPECT_EQ(onlyEnglish.languageFile, english);

    LanguageController& polishFirst = Controller({polish, english});
    // The fallback goes by position, not by language: with Polish first, a request for Spanish
    // gives Polish although an English file is there.
    polishFirst.SetLanguage(SystemLanguage::Spanish);
    EXPECT_EQ(polishFirst.languageFile, polish);

    auto secondEnglish = MakeLanguageFile(SystemLanguage::English, {});
    LanguageController& twoEnglish = Controller({polish, english, secondEnglish});
    // When two files have the same language the earlier one wins. English stands second here, so
    // this is a real match and not the first-file fallback.
    twoEnglish.SetLanguage(SystemLanguage::English);
    EXPECT_EQ(twoEnglish.languageFile, english);
}

TEST_F(LocalisationTest, AControllerWithoutFilesFailsClearly) {
    LanguageController& empty = Controller({});
    // GetMessage fails because no file has been chosen yet, and SetLanguage because its fallback
    // to the first file finds an empty list.
    EXPECT_THROW(empty.GetMessage("next_level_button"), platform::NullReferenceError);
    EXPECT_THROW(empty.SetLanguage(SystemLanguage::English), platform::IndexOutOfRangeError);
}

TEST(LanguageFile, LooksUpExactKeysAndSeesSectionsAddedLater) {
    auto file =
        MakeLanguageFile(SystemLanguage::English,
                         {{"hint_button", "Hint"}, {"Hint_button", "Other"}, {"empty", ""}});
    EXPECT_EQ(file->GetMessage("hint_button"), "Hint");
    EXPECT_EQ(file->GetMessage("Hint_button"), "Other");
    // Keys are compared exactly, with case and trailing spaces counting. An unknown key gives an
    // empty string, the same as a section whose text is empty, so callers cannot tell the two
    // apart.
    EXPECT_EQ(file->GetMessage("HINT_BUTTON"), "");
    EXPECT_EQ(file->GetMessage("hint_button "), "");
    EXPECT_EQ(file->GetMessage("missing"), "");
    EXPECT_EQ(file->GetMessage(""), "");

    // Added after several lookups, so a lookup must not rely on an index built once from the
    // earlier sections.
    file->sections.push_back({"options_title", "Options\nand more"});
    EXPECT_EQ(file->GetMessage("options_title"), "Options\nand more");
}

TEST(LanguageFile, ADuplicateKeyFailsEveryLookupAlike) {
    auto file = MakeLanguageFile(
        SystemLanguage::English,
        {{"hint_button", "Hint"}, {"close_button", "Close"}, {"hint_button", "Again"}});
    std::vector<std::string> errors;
    // One repeated key makes the whole file unusable: unique and missing keys fail too, with the
    // same message naming the repeated one. "close_button" is asked for first and last, to show
    // that an earlier failure does not change a later lookup.
    for (const char* key : {"close_button", "hint_button", "missing", "close_button"}) {
        try {
            file->GetMessage(key);
            ADD_FAILURE() << key << " was found";
        } catch (const platform::ArgumentError& error) {
            errors.emplace_back(error.what());
        }
    }
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_THAT(errors[0], HasSubstr("\"hint_button\""));
    EXPECT_THAT(errors, ::testing::Each(errors[0]));
}

}  // namespace localisation_test
