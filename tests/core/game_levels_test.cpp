#include "core/game_levels.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace {

class Catalogue : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 1, .echoLog = false}};
    GameLevels& catalogue = engine.CreateObject("game_levels").AddComponent<GameLevels>();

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
    EXPECT_EQ(&catalogue.GetWavesLevel(2), &catalogue.gameLevels->levels[2]);
    EXPECT_TRUE(catalogue.AreWavesFinished(3));
    EXPECT_THROW(catalogue.GetWavesLevel(3), platform::ArgumentOutOfRangeError);
    EXPECT_THROW(catalogue.GetWavesLevel(-1), platform::ArgumentOutOfRangeError);
}

TEST_F(Catalogue, AnEmptyListIsFinishedAtOnce) {
    Serve(0);
    EXPECT_EQ(catalogue.WavesLevelsAmount(), 0);
    EXPECT_TRUE(catalogue.AreWavesFinished(0));
}

TEST_F(Catalogue, WithoutAnAssetEveryOperationFails) {
    EXPECT_THROW(catalogue.WavesLevelsAmount(), platform::NullReferenceError);
    EXPECT_THROW(catalogue.GetWavesLevel(0), platform::NullReferenceError);
    EXPECT_THROW(catalogue.AreWavesFinished(0), platform::NullReferenceError);
}

}  // namespace
