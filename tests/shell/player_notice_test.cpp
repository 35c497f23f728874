/*
 * Checks what the player gets to read when the save file is damaged or cannot be written. The
 * tests run the small set of services from MinimalServices, cause a real fault on disk, and read
 * the text of the "Message" object while engine time is stepped forward.
 */
#include "shell/player_notice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "minimal_services.h"
#include "platform/ui.h"

namespace player_notice_test {

class PlayerNoticeTest : public MinimalServices {
  protected:
    // The base constructor has already registered the prefab list. The new sections still reach
    // the first run, because the list shares these file objects.
    PlayerNoticeTest() {
        for (auto& file : languages) {
            const bool polish = file->Language() == platform::SystemLanguage::Polish;
            file->sections.push_back(
                {PlayerNotice::kDamagedSaveKey, polish ? "Kopia zachowana" : "A copy was kept"});
            file->sections.push_back(
                {PlayerNotice::kSaveFailedKey, polish ? "Nie zapisano" : "Not saved"});
        }
    }

    // What the notice shows now; empty while none is up.
    std::string Shown() {
        // The result is dropped; the call is made so that the services, and with them "Message",
        // are there before the search.
        Game::UserPreferences();
        platform::SceneObject* message = engine.FindObject("Message");
        if (!message || !message->ActiveInHierarchy()) {
            return "";
        }
        return message->GetComponent<platform::Text>()->text;
    }

    // Advances in steps of a tenth of a second, as a run of frames would; Seconds(7) makes about
    // 70 steps.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            engine.Step(0.1f);
        }
    }
};

TEST_F(PlayerNoticeTest, ADamagedSaveIsToldAtStartInThePlayersLanguage) {
    struct Case {
        platform::SystemLanguage language;
        const char* text;
    };
    for (const Case c : {Case{platform::SystemLanguage::English, "A copy was kept"},
                         Case{platform::SystemLanguage::Polish, "Kopia zachowana"}}) {
        deviceLanguage = c.language;
        // The language and the file are both set before Restart(), since the new run takes them up
        // as it starts.
        WriteBytes(data.Path() / UserPreferences::kFileName, "{damaged");
        Restart();
        EXPECT_EQ(Shown(), c.text);
        Seconds(7);
        EXPECT_EQ(Shown(), "") << "the notice goes by itself";
    }
    // A good file starts without a notice.
    Restart();
    EXPECT_EQ(Shown(), "");
}

TEST_F(PlayerNoticeTest, AFailedSaveIsToldOncePerRunAndTheNextGoodSaveWritesIt) {
    EXPECT_EQ(Shown(), "");
    // A data directory that is a file.
    const std::filesystem::path directory = data.Path() / "data";
    // A plain file stands where the directory should be, so no file can be created below it.
    WriteBytes(directory, "a file");
    platform::Storage::SetDataDirectory(directory);
    Restart();
    // Set again on the new run, before Preferences() first asks for the service.
    platform::Storage::SetDataDirectory(directory);
    Preferences().PlayerData().hintPoints = 7;
    EXPECT_FALSE(Preferences().TrySave("The test"));
    EXPECT_EQ(Shown(), "Not saved");
    Seconds(7);
    EXPECT_FALSE(Preferences().TrySave("The test"));
    EXPECT_EQ(Shown(), "") << "once per run";

    // With a real directory in place the same run can save. The 7 was kept in memory through both
    // failures, so it needs no second assignment.
    std::filesystem::remove(directory);
    std::filesystem::create_directory(directory);
    EXPECT_TRUE(Preferences().TrySave("The test"));
    EXPECT_NE(
        ReadBytes(directory / UserPreferences::kFileName).value_or("").find("\"hintPoints\":7"),
        std::string::npos);
}

}  // namespace player_notice_test
