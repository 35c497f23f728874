// A level pack played with --levels keeps its own progress beside the player's record, which
// keeps its progress as it was; the player's settings stay the player's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "headless_play.h"

namespace pack_progress_test {

using ::testing::HasSubstr;
using ::testing::Not;

// Level 1 is solved by the second wave, level 2 by the first, level 3 by the second.
constexpr const char* kPack = R"({"levels": [
  {"waves": [{"_values": [2, -1]}, {"_values": [1, 3]}], "answer": {"_values": [1, 3]},
   "answerWavesAmount": 1, "answerIDs": [1]},
  {"waves": [{"_values": [3]}, {"_values": [-1]}], "answer": {"_values": [3]},
   "answerWavesAmount": 1, "answerIDs": [0]},
  {"waves": [{"_values": [2]}, {"_values": [-2]}], "answer": {"_values": [-2]},
   "answerWavesAmount": 1, "answerIDs": [1]}
]})";
// The same levels, laid out otherwise: another pack.
constexpr const char* kOtherPack = R"({"levels":[
  {"waves":[{"_values":[2,-1]},{"_values":[1,3]}],"answer":{"_values":[1,3]},
   "answerWavesAmount":1,"answerIDs":[1]}
]})";
// A player well into the shipped levels, who has answered the consent and switched the sound on.
constexpr const char* kPlayer =
    R"({"wavesProgress":18,"hintPoints":40,"completedGames":18,"audioEnabled":true,)"
    R"("RODOAccepted":true})";

class PackProgress : public ::testing::Test, public HeadlessPlay {
  protected:
    int PlayPack(std::string_view pack, std::string_view file, std::string_view script) {
        WriteBytes(File(file), pack);
        const int status = Play(script, {"--levels", File(file).string()});
        EXPECT_EQ(status, app::kExitOk) << err.str();
        return status;
    }
    std::string PackRecord(std::string_view pack) const {
        return ReadBytes(PackFile(pack)).value_or("none");
    }
    std::string Analytics() const { return ReadBytes(File("analytics.jsonl")).value_or(""); }
};

TEST_F(PackProgress, APackContinuesWhereItStoppedAndNeverMovesThePlayersRecord) {
    StartFrom(kPlayer);
    // The pack's first level, not the player's nineteenth.
    PlayPack(kPack, "pack.json", "1.5 tap WaveButton_1\n4.0 quit\n");
    EXPECT_THAT(Analytics(), HasSubstr(R"("id":"LevelCompleted:Waves:Level_1")"));
    EXPECT_EQ(PackRecord(kPack),
              R"({"wavesProgress":1,"hintPoints":5,"completedGames":1,"audioEnabled":true,)"
              R"("RODOAccepted":true})");
    EXPECT_EQ(ReadBytes(File("uprf.dat")), kPlayer);

    // The same bytes under another name are the same pack: its second level comes next.
    PlayPack(kPack, "copy of pack.json", "1.5 tap WaveButton_0\n4.0 quit\n");
    EXPECT_THAT(Analytics(), HasSubstr(R"("id":"LevelCompleted:Waves:Level_2")"));
    EXPECT_THAT(PackRecord(kPack), HasSubstr(R"({"wavesProgress":2,"hintPoints":10,)"));

    // Another pack starts at its first level, and leaves the first pack's record alone.
    PlayPack(kOtherPack, "other.json", "1.5 tap WaveButton_1\n4.0 quit\n");
    EXPECT_THAT(PackRecord(kOtherPack), HasSubstr(R"({"wavesProgress":1,"hintPoints":5,)"));
    EXPECT_THAT(PackRecord(kPack), HasSubstr(R"({"wavesProgress":2,"hintPoints":10,)"));

    // The pack's last level done, its own completion panel with its level list follows.
    PlayPack(kPack, "pack.json",
             "1.5 tap WaveButton_1\n3.5 tap NextLevelButton\n5.5 tap LevelsButton\n7.0 quit\n");
    EXPECT_THAT(Analytics(), HasSubstr(R"("id":"LevelCompleted:Waves:Level_3")"));
    EXPECT_THAT(PackRecord(kPack), HasSubstr(R"({"wavesProgress":3,"hintPoints":15,)"));
    EXPECT_EQ(ReadBytes(File("uprf.dat")), kPlayer);
}

TEST_F(PackProgress, TheConsentAndTheSoundGivenInAPackCountForThePlayer) {
    StartFrom(R"({"wavesProgress":18,"hintPoints":40,"completedGames":18,"audioEnabled":false,)"
              R"("RODOAccepted":false})");
    PlayPack(kPack, "pack.json", "1.0 tap WaveButton_1\n2.5 tap AgreeButton\n4.0 quit\n");
    EXPECT_EQ(ReadBytes(File("uprf.dat")),
              R"({"wavesProgress":18,"hintPoints":40,"completedGames":18,"audioEnabled":false,)"
              R"("RODOAccepted":true})");
    PlayPack(kPack, "pack.json", "2.0 tap AudioButton\n3.0 quit\n");
    EXPECT_EQ(ReadBytes(File("uprf.dat")),
              R"({"wavesProgress":18,"hintPoints":40,"completedGames":18,"audioEnabled":true,)"
              R"("RODOAccepted":true})");
    EXPECT_THAT(PackRecord(kPack), HasSubstr(R"({"wavesProgress":1,"hintPoints":5,)"));
    EXPECT_THAT(err.str(), Not(HasSubstr("could not be saved")));
}

TEST_F(PackProgress, ADamagedPlayerFileIsLeftAsItIs) {
    StartFrom("{\"wavesProgress\":18,");
    PlayPack(kPack, "pack.json", "1.0 tap WaveButton_1\n4.0 quit\n");
    EXPECT_EQ(ReadBytes(File("uprf.dat")), "{\"wavesProgress\":18,");
    EXPECT_FALSE(std::filesystem::exists(File("uprf.dat.corrupt")));
    EXPECT_THAT(PackRecord(kPack), HasSubstr(R"({"wavesProgress":1,"hintPoints":5,)"));
}

}  // namespace pack_progress_test
