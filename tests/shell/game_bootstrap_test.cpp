/*
 * Checks that the start of the game's services stops at a template that cannot be found. The six
 * templates are left out in turn; after a restart, the services before the gap must exist and the
 * rest must not.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/analytics_recorder.h"
#include "minimal_services.h"
#include "platform/analytics.h"

namespace game_bootstrap_test {

using ::testing::HasSubstr;

using GameBootstrap = MinimalServices;

// A missing template stops the bootstrap at its step: what came before is there, nothing after.
TEST_F(GameBootstrap, AMissingTemplateStopsTheStartAtItsStepAndIsNamed) {
    const std::vector<std::string> order{"language_controller", "game_levels",  "preferences",
                                         "loading_canvas",      "back_manager", "audio_manager"};
    for (std::size_t missing = 0; missing < order.size(); ++missing) {
        SCOPED_TRACE(order[missing]);
        leftOut = order[missing];
        Restart();
        auto analytics = std::make_shared<platform::AnalyticsRecorder>();
        platform::AnalyticsSdk::SetBackend(analytics);

        // Asking for one service triggers the whole start, so the recorder has to be in place by
        // now.
        Game::UserPreferences();

        // Must keep the order of the names above, as step indexes both lists. With preferences
        // left out, missing is 2 and the result is true, true, then four times false.
        const std::vector<bool> built{bool(Game::LanguageController()), bool(Game::GameLevels()),
                                      bool(Game::UserPreferences()),    bool(Game::LoadingCanvas()),
                                      bool(Game::BackManager()),        bool(Game::AudioManager())};
        for (std::size_t step = 0; step < order.size(); ++step) {
            EXPECT_EQ(built[step], step < missing) << order[step];
        }
        EXPECT_EQ(analytics->starts, 0);
        const std::vector<std::string> errors = Errors();
        // There is one error although the services were asked for again above: a stopped start is
        // not tried anew.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr("\"UtilityPrefabs\" has no template \"" + leftOut + "\""));
    }
}

}  // namespace game_bootstrap_test
