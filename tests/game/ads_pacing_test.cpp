// Ten levels played through the game's own script runner, headless, with the house ads: what
// the player meets on the way and where the interstitials fall.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/headless/house_ads.h"
#include "game_app.h"
#include "game_run.h"
#include "monetisation/mediation_ads_controller.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "presentation/screen_controls.h"
#include "shell/game.h"
#include "shell/language_controller.h"
#include "shell/scene_names.h"
#include "shell/user_preferences.h"
#include "temp_dir.h"

namespace ads_pacing_test {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr int kLevels = 10;

// Each level is solved by its one wave.
std::string OneWaveLevels() {
    std::string levels = R"({"levels": [)";
    for (int i = 0; i < kLevels; ++i) {
        // The comma goes before every level but the first, as JSON allows none after the last.
        levels += std::string(i ? "," : "") +
                  R"({"waves": [{"_values": [1, 2]}], "answer": {"_values": [1, 2]},)"
                  R"( "answerWavesAmount": 1, "answerIDs": [0]})";
    }
    return levels + "]}";
}

// The player agrees to the privacy prompt, then solves a level every 4 s, closing the ads on
// the levels given: a close where no ad is up would stop the run.
std::string Script(const std::vector<int>& adsClosedAfter) {
    std::ostringstream script;
    script << "2.2 tap AgreeButton\n";
    for (int level = 1; level <= kLevels; ++level) {
        // Level 1 is solved at 3.0 and level 7 at 3 + 4 × 6 = 27.0. The ad of level 7 is closed at
        // 29.0 and the next level asked for at 29.5, once the ad is out of the way and before the
        // next solve at 31.0.
        const double solve = 3.0 + 4 * (level - 1);
        script << solve << " tap WaveButton_0\n";
        for (int closed : adsClosedAfter) {
            if (closed == level) {
                script << solve + 2.0 << " tap AdCloseButton\n";
            }
        }
        script << solve + 2.5 << " tap NextLevelButton\n";
    }
    // Level 10 is solved at 39 and left at 41.5, so quitting at 43 comes after the last tap.
    script << 3.0 + 4 * kLevels << " quit\n";
    return script.str();
}

class AdsPacing : public ::testing::Test {
  protected:
    TempDir directory;
    std::ostringstream out;
    std::ostringstream err;
    // The completed-level count at each "Showing Interstitial Ad".
    std::vector<int> interstitialsAt;
    bool bannerSeen = false;

    // Plays a script with its files in the test's own directory and returns the exit code. What
    // the player meets is gathered on the side: the setup callback adds a listener that goes
    // through the engine's log and objects before each frame.
    int Play(const std::string& script, const char* ads) {
        WriteBytes(directory.Path() / "levels.json", OneWaveLevels());
        WriteBytes(directory.Path() / "script.txt", script);
        const std::vector<std::string> arguments{"--headless",
                                                 "--seed",
                                                 "4",
                                                 "--ads",
                                                 ads,
                                                 "--data-dir",
                                                 directory.Path().string(),
                                                 "--levels",
                                                 (directory.Path() / "levels.json").string(),
                                                 "--script",
                                                 (directory.Path() / "script.txt").string()};
        return app::RunGame(
            arguments, out, err,
            [this](platform::Engine& engine) {
                content::Register(engine);
                // The position in the log lives in the listener itself, hence mutable: it is kept
                // between frames, so each entry is looked at once and no ad is counted twice.
                engine.beforeFrame.Add([this, &engine, seen = std::size_t{0}]() mutable {
                    const auto& entries = engine.Log().Entries();
                    for (; seen < entries.size(); ++seen) {
                        if (entries[seen].text == "Showing Interstitial Ad") {
                            EXPECT_EQ(entries[seen].level, platform::LogLevel::Warning);
                            // Read before the next frame runs, while the count is still that of
                            // the level just finished.
                            interstitialsAt.push_back(
                                Game::UserPreferences()->PlayerData().completedGames);
                        }
                    }
                    // Stays true once the banner was found before any frame, so it need not still
                    // be there at the end.
                    bannerSeen = bannerSeen || engine.FindObject("HouseBanner");
                });
            },
            false);
    }
};

TEST_F(AdsPacing, InterstitialsShowOnTheSeventhAndTenthCompletionsOnly) {
    // The closes and the recorded counts check each other: an ad on another level would turn up in
    // interstitialsAt, and a missing one would fail the run at its close.
    ASSERT_EQ(Play(Script({7, 10}), "house"), app::kExitOk) << err.str();
    EXPECT_THAT(interstitialsAt, ElementsAre(7, 10));
    EXPECT_TRUE(bannerSeen);
    // The progress file's name is derived from the text of the levels, so this has to be the same
    // text that Play() wrote.
    EXPECT_EQ(ReadBytes(directory.Path() / UserPreferences::PackFileName(OneWaveLevels())),
              R"({"wavesProgress":10,"hintPoints":50,"completedGames":10,"audioEnabled":true,)"
              R"("RODOAccepted":true})");
    // The consent and the sound are the player's; the level file's progress is not.
    EXPECT_EQ(ReadBytes(directory.Path() / "uprf.dat"),
              R"({"wavesProgress":0,"hintPoints":0,"completedGames":0,"audioEnabled":true,)"
              R"("RODOAccepted":true})");
}

TEST_F(AdsPacing, WithoutAdsNoInterstitialIsAskedForAndNoBannerShows) {
    // The script has no closes, as no ad should come up to be closed.
    ASSERT_EQ(Play(Script({}), "none"), app::kExitOk) << err.str();
    EXPECT_THAT(interstitialsAt, IsEmpty()) << "nothing was ever loaded";
    EXPECT_FALSE(bannerSeen);
}

// The close control shows a cross; a screen reader reads it by the game's word for it.
TEST(HouseAdsInTheGame, TheInterstitialsCloseIsReadAsCloseInThePlayersLanguage) {
    // Declared before the game so that it is destroyed after it, and the data directory outlasts
    // everything that uses it.
    TempDir data;
    app::GameOptions options;
    options.headless = true;
    options.seed = 4;
    options.dataDir = data.Path().string();
    app::GameApp game(options, content::Register, false);
    platform::Engine& engine = game.Engine();
    const char* placement = MediationAdsController::interstitialPlacement;
    // The puzzle scene is reached only after some frames. The limit keeps a game that never gets
    // there from hanging the test.
    while (engine.ActiveSceneName() != Scenes::WAVES_SCENE && engine.FrameCount() < 600) {
        game.RunFrame();
    }
    // The frame count runs on from the first wait, so both waits share the same 600 frames.
    while (!platform::Ads::HasAd(placement) && engine.FrameCount() < 600) {
        game.RunFrame();
    }
    ASSERT_TRUE(platform::Ads::ShowPlacement(placement));
    // The ad gets one frame on screen before its close button is looked up.
    game.RunFrame();
    platform::SceneObject* close = engine.FindObject(platform::HouseAds::kCloseButton);
    ASSERT_NE(close, nullptr);
    const struct {
        platform::SystemLanguage language;
        const char* name;
    } cases[] = {{platform::SystemLanguage::English, "Close"},
                 {platform::SystemLanguage::Polish, "Zamknij"}};
    for (const auto& c : cases) {
        // The same button is asked after each switch with no frame in between, so its name has to
        // follow the language at the moment of asking.
        Game::LanguageController()->SetLanguage(c.language);
        EXPECT_EQ(ScreenControls::NameOf(*close->GetComponent<platform::Button>()), c.name);
    }
}

}  // namespace ads_pacing_test
