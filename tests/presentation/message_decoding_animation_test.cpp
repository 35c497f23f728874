/*
 * Steps MessageDecodingAnimation by hand and checks the text it shows after each step. The text
 * grows by a letter on even steps while random letters stand in for the message, and every seventh
 * step settles one more letter from the left. A message is therefore finished at step 7 times its
 * length. The step count runs on from one message to the next, which the helper that checks a
 * whole run allows for through its first step number. The last tests compare two engines of equal
 * seed.
 */
#include "presentation/message_decoding_animation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "animation_host.h"
#include "presentation/utf8_text.h"

namespace message_decoding_animation_test {

using ::testing::ElementsAre;

// Only the plain Latin letters are drawn, so a space, an exclamation mark or an accented letter
// can appear only once its place is revealed.
bool IsDrawLetter(char32_t letter) {
    return (letter >= U'a' && letter <= U'z') || (letter >= U'A' && letter <= U'Z');
}

class MessageDecoding : public AnimationTest {
  protected:
    MessageDecodingAnimation& decoding = host.Object().AddComponent<MessageDecodingAnimation>();

    // Decoded to whole characters so that an index means a letter. In UTF-8 an accented letter
    // such as ń takes two bytes and would shift the places after it.
    std::u32string Shown() const { return Utf8Text::Decode(decoding.Message()); }

    // The text shown after each of `count` further steps.
    std::vector<std::u32string> Steps(int count) {
        std::vector<std::u32string> seen;
        for (int i = 0; i < count; ++i) {
            decoding.Step();
            seen.push_back(Shown());
        }
        return seen;
    }

    // Checks every step's text against the message: revealed letters are the message's, the
    // others are drawn letters other than the message's and than the letter of the step before.
    static void ExpectDecodes(const std::vector<std::u32string>& seen, std::u32string_view message,
                              int firstStep = 1) {
        for (std::size_t s = 0; s < seen.size(); ++s) {
            // Entry s holds the text after step firstStep + s. The whole number k / 7 is how many
            // letters are revealed: 1 at step 13, 2 at step 14.
            const int k = firstStep + static_cast<int>(s);
            const std::u32string& text = seen[s];
            // Fatal because message[i] is read below for each letter of the text. It leaves only
            // this helper, and the calling test runs on.
            ASSERT_LE(text.size(), message.size()) << "step " << k;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (static_cast<int>(i) < k / 7) {
                    EXPECT_EQ(text[i], message[i]) << "step " << k << ", letter " << i;
                    continue;
                }
                EXPECT_TRUE(IsDrawLetter(text[i])) << "step " << k << ", letter " << i;
                EXPECT_NE(text[i], message[i]) << "step " << k << ", letter " << i;
                // The first entry has no earlier text to compare with, and neither has a letter
                // that has just been added.
                if (s > 0 && i < seen[s - 1].size()) {
                    EXPECT_NE(text[i], seen[s - 1][i]) << "step " << k << ", letter " << i;
                }
            }
        }
    }

    static std::vector<std::size_t> Lengths(const std::vector<std::u32string>& seen) {
        std::vector<std::size_t> lengths;
        for (const std::u32string& text : seen) {
            lengths.push_back(text.size());
        }
        return lengths;
    }
};

TEST_F(MessageDecoding, FiveLettersGrowOnEvenStepsAndSettleEverySeventh) {
    decoding.ShowMessage("Hello");
    std::vector<std::u32string> seen = Steps(34);
    EXPECT_FALSE(decoding.IsFinished()) << "not before step 35";
    // The last step is taken apart from the other 34 so that the unfinished state can be checked
    // between them.
    seen.push_back(Steps(1).back());
    // After step k the length is 1 + k / 2, capped at the message's 5: step 3 gives 2, step 4
    // gives 3 and step 8 gives 5.
    EXPECT_THAT(Lengths({seen.begin(), seen.begin() + 8}), ElementsAre(1, 2, 2, 3, 3, 4, 4, 5));
    ExpectDecodes(seen, U"Hello");
    EXPECT_NE(seen[5][0], U'H') << "step 6";
    EXPECT_EQ(seen[6][0], U'H') << "the first letter fixed from step 7";
    EXPECT_NE(seen[12][1], U'e') << "step 13";
    EXPECT_EQ(seen[13].substr(0, 2), U"He") << "the second from step 14";
    // At step 34 only 34 / 7 = 4 letters are settled, and the fifth must still differ from the
    // message.
    EXPECT_NE(seen[33], U"Hello");
    EXPECT_EQ(seen[34], U"Hello");
    EXPECT_TRUE(decoding.IsFinished());
    EXPECT_EQ(decoding.Message(), "Hello");

    Steps(3);
    EXPECT_EQ(decoding.Message(), "Hello") << "a finished animation does not change";
}

TEST_F(MessageDecoding, OneLetterShowsADifferentLetterUntilTheSeventhStep) {
    decoding.ShowMessage("x");
    const std::vector<std::u32string> seen = Steps(7);
    ExpectDecodes(seen, U"x");
    // The cap holds from the start: step 2 would give a second letter, but the message has only
    // one.
    EXPECT_EQ(Lengths(seen), (std::vector<std::size_t>(7, 1)));
    EXPECT_EQ(seen[6], U"x");
    EXPECT_TRUE(decoding.IsFinished());
}

TEST_F(MessageDecoding, WorksOnCharactersShowingAccentsOnlyOnceRevealed) {
    const std::u32string message = U"Poziom ukończony!";
    decoding.ShowMessage("Poziom ukończony!");
    ASSERT_EQ(message.size(), 17u);
    const std::vector<std::u32string> seen = Steps(7 * 17);
    ExpectDecodes(seen, message);
    // Index 31 is step 32, where 1 + 32 / 2 = 17 reaches the full length, long before the last
    // letter settles at step 119.
    EXPECT_EQ(seen[2 * 16 - 1].size(), 17u) << "all 17 letters from step 32";
    EXPECT_NE(seen[75][10], U'ń') << "step 76";
    EXPECT_EQ(seen[76][10], U'ń') << "the eleventh letter revealed at step 77";
    EXPECT_EQ(seen.back(), message);
    EXPECT_EQ(decoding.Message(), "Poziom ukończony!");
    EXPECT_TRUE(decoding.IsFinished());
}

TEST_F(MessageDecoding, AnEmptyMessageChangesNothing) {
    decoding.ShowMessage("");
    EXPECT_TRUE(decoding.IsFinished());
    Steps(3);
    EXPECT_EQ(decoding.Message(), "");

    decoding.ShowMessage("ab");
    Steps(14);
    // An empty message does not clear the screen: the finished text stays.
    decoding.ShowMessage("");
    EXPECT_EQ(decoding.Message(), "ab");
    EXPECT_TRUE(decoding.IsFinished());
}

TEST_F(MessageDecoding, ASecondMessageGoesOnFromTheStepsTaken) {
    decoding.ShowMessage("abc");
    Steps(21);
    ASSERT_TRUE(decoding.IsFinished());

    decoding.ShowMessage("abc");
    EXPECT_TRUE(decoding.IsFinished()) << "the text already shown";

    decoding.ShowMessage("Waves");
    EXPECT_FALSE(decoding.IsFinished());
    const std::vector<std::u32string> seen = Steps(14);
    // The count stands at 21 after the first message, so this run starts at step 22. There 22 / 7
    // = 3 letters are already due, though the text is only two long.
    ExpectDecodes(seen, U"Waves", 22);
    // Steps 22 to 35: the text grows from one letter again, with the first three letters
    // revealed as soon as it reaches them.
    EXPECT_EQ(seen[0].size(), 2u) << "step 22 grows past the one letter";
    EXPECT_EQ(seen[0], U"Wa");
    EXPECT_EQ(seen[2], U"Wav") << "step 24";
    EXPECT_EQ(seen.back(), U"Waves") << "step 35";
    EXPECT_TRUE(decoding.IsFinished());
}

TEST_F(MessageDecoding, TheSameSeedDecodesTheSameWay) {
    decoding.ShowMessage("Zarvello");
    // Eight letters need 56 steps, so the whole decoding is recorded before the second engine
    // exists.
    const std::vector<std::u32string> first = Steps(56);

    platform::Engine again{{.seed = 3, .echoLog = false}};
    auto& other = again.CreateObject("Host").AddComponent<MessageDecodingAnimation>();
    other.ShowMessage("Zarvello");
    for (const std::u32string& expected : first) {
        other.Step();
        EXPECT_EQ(Utf8Text::Decode(other.Message()), expected);
    }
}

TEST_F(MessageDecoding, EachDecodingDrawsFromTheSourceOfItsOwnEngine) {
    // Two runs of the same seed side by side, stepped in turn, decode alike: neither draws from
    // the other's source, although the second engine is the current one.
    platform::Engine again{{.seed = 3, .echoLog = false}};
    auto& other = again.CreateObject("Host").AddComponent<MessageDecodingAnimation>();
    decoding.ShowMessage("Zarvello");
    other.ShowMessage("Zarvello");
    for (int k = 1; k <= 56; ++k) {
        // The strict turns matter: with one shared source the two would split its draws between
        // them and their texts would part.
        decoding.Step();
        other.Step();
        EXPECT_EQ(other.Message(), decoding.Message()) << "step " << k;
    }
}

}  // namespace message_decoding_animation_test
