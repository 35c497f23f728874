/*
 * Checks the component that hands out level records by position, first from the stored asset and
 * then, once endless levels are chosen, from a callback that makes them on demand. Each test
 * starts with a component that has no asset, and Serve gives it one. The records are told apart by
 * answerWavesAmount or by their address. The tests also fix which error each wrong use raises.
 */
#include "core/game_levels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/engine.h"
#include "platform/errors.h"

namespace {

class Catalogue : public ::testing::Test {
  protected:
    // Must be declared before catalogue, whose initializer uses it: members are initialized in the
    // order of their declaration.
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    GameLevels& catalogue = engine.CreateObject("game_levels").AddComponent<GameLevels>();

    // Stores `count` records, each marked with its own position in answerWavesAmount.
    void Serve(int count) {
        auto asset = std::make_shared<ScriptableWavesLevels>();
        for (int i = 0; i < count; ++i) {
            WavesLevel level;
            level.answerWavesAmount = i;
            asset->levels.push_back(level);
        }
        catalogue.gameLevels = asset;
    }
};

TEST_F(Catalogue, ServesTheStoredRecordsByPosition) {
    Serve(3);
    EXPECT_EQ(catalogue.WavesLevelsAmount(), 3);
    EXPECT_FALSE(catalogue.AreWavesFinished(2));
    // Compares addresses: the caller gets the stored record itself, not a copy.
    EXPECT_EQ(&catalogue.GetWavesLevel(2), &catalogue.gameLevels->levels[2]);
    // Positions run from 0 to 2, so 3 is the first finished one.
    EXPECT_TRUE(catalogue.AreWavesFinished(3));
    EXPECT_THROW(catalogue.GetWavesLevel(3), platform::ArgumentOutOfRangeError);
    EXPECT_THROW(catalogue.GetWavesLevel(-1), platform::ArgumentOutOfRangeError);
}

TEST_F(Catalogue, AnEmptyListIsFinishedAtOnce) {
    Serve(0);
    EXPECT_EQ(catalogue.WavesLevelsAmount(), 0);
    EXPECT_TRUE(catalogue.AreWavesFinished(0));
}

// A missing asset is an error, unlike an empty list, which counts as 0 levels and is finished.
TEST_F(Catalogue, WithoutAnAssetEveryOperationFails) {
    EXPECT_THROW(catalogue.WavesLevelsAmount(), platform::NullReferenceError);
    EXPECT_THROW(catalogue.GetWavesLevel(0), platform::NullReferenceError);
    EXPECT_THROW(catalogue.AreWavesFinished(0), platform::NullReferenceError);
}

TEST_F(Catalogue, EndlessLevelsFollowTheListOnceChosen) {
    Serve(3);
    std::vector<std::int32_t> drawn;
    // Logs each number it is asked for and marks the record with 100 plus that number, so a test
    // sees both what was requested and what came back.
    catalogue.endlessLevels = [&drawn](std::int32_t number) {
        drawn.push_back(number);
        WavesLevel level;
        level.answerWavesAmount = 100 + number;
        return level;
    };
    EXPECT_TRUE(catalogue.OffersEndlessLevels());
    // At the end of the list the panel shows until the player chooses endless levels ...
    EXPECT_TRUE(catalogue.AreWavesFinished(3));
    // ... but a player already past it goes on with them.
    EXPECT_FALSE(catalogue.AreWavesFinished(5));
    catalogue.StartEndlessLevels();
    EXPECT_FALSE(catalogue.AreWavesFinished(3));

    // Endless levels are numbered from the end of the list: position 4 after 3 stored levels is
    // number 1, hence 101.
    EXPECT_EQ(catalogue.GetWavesLevel(4).answerWavesAmount, 101);
    // Drawn once: the controller and the hints read the same record.
    EXPECT_EQ(&catalogue.GetWavesLevel(4), &catalogue.GetWavesLevel(4));
    EXPECT_EQ(catalogue.GetWavesLevel(3).answerWavesAmount, 100);
    // Position 4 was read three times but made once, and position 3 was made only when asked for,
    // after it.
    EXPECT_EQ(drawn, (std::vector<std::int32_t>{1, 0}));
    EXPECT_THROW(catalogue.GetWavesLevel(-1), platform::ArgumentOutOfRangeError);
}

TEST_F(Catalogue, WithoutEndlessLevelsTheyCannotStart) {
    Serve(1);
    EXPECT_FALSE(catalogue.OffersEndlessLevels());
    EXPECT_THROW(catalogue.StartEndlessLevels(), platform::InvalidOperationError);
    // With no source of endless levels, a position past the list is finished too, unlike in the
    // test above.
    EXPECT_TRUE(catalogue.AreWavesFinished(2));
}

}  // namespace
