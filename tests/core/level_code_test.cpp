/*
 * Turns a level into a short line of text and back, bit for bit, and refuses text that was changed
 * on the way. EncodeLevel runs the level checks first and throws an ArgumentError for a level they
 * refuse. DecodeLevel throws a FormatError for bad text and also for a sound code whose level
 * breaks the limits it is given. The tests therefore go through both directions, alter a good code
 * character by character, and decode it under limits of a different puzzle.
 */
#include "core/level_code.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "level_bits.h"
#include "platform/errors.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Holds 64 characters. '+' is not among them, which the refusal test below relies on.
constexpr std::string_view kCodeCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Builds a float from its exact bits, so a NaN keeps its payload and FromBits(1) is the smallest
// positive float.
float FromBits(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}

// A level of `waves` waves whose first one is the answer, every other sample given by `sample`.
WavesLevel LevelOf(std::int32_t waves, std::int32_t samples, float (*sample)(std::int32_t)) {
    // Wave 0 gets the values 1 to 5 in turn because it is also the answer, which must have no
    // zeros and stay within the default bounds. The index passed to the sample function runs on
    // across waves, so it differs for each sample.
    WavesLevel level;
    for (std::int32_t w = 0; w < waves; ++w) {
        Wave wave(samples);
        for (std::int32_t i = 0; i < samples; ++i) {
            wave.SetValue(i, w == 0 ? static_cast<float>(1 + i % 5) : sample(w * samples + i));
        }
        level.waves.push_back(wave);
    }
    level.answer = Wave(level.waves[0].Points());
    level.answerWavesAmount = 1;
    level.answerIDs = {0};
    return level;
}

// Returns a marker when the code is read after all. It doesn't begin with "level code: ", so the
// callers' matchers fail on it.
std::string FormatErrorOf(const std::string& code) {
    try {
        DecodeLevel(code);
    } catch (const platform::FormatError& error) {
        return error.what();
    }
    return "(read as a level)";
}

WavesLevel SmallLevel() {
    return {.waves = {Wave{1, 2, 3}, Wave{0, -1, 1}, Wave{2, 2, 2}},
            .answer = Wave{3, 4, 5},
            .answerWavesAmount = 2,
            .answerIDs = {0, 2}};
}

TEST(LevelCode, GivesEveryKindOfLevelBackBitForBit) {
    const float nan = FromBits(0x7FC01234u);
    // Some of these levels are ones the checks refuse, such as an answer that needs a wave twice
    // when the level holds it once, or an answer of zero. They stay in the table to test that
    // encoding throws for them.
    const struct {
        const char* name;
        WavesLevel level;
    } cases[] = {
        {"whole samples", SmallLevel()},
        {"one wave of one sample",
         {.waves = {Wave{-5}}, .answer = Wave{-5}, .answerWavesAmount = 1, .answerIDs = {0}}},
        {"all samples equal",
         {.waves = {Wave{2, 2}, Wave{2, 2}},
          .answer = Wave{2, 2},
          .answerWavesAmount = 1,
          .answerIDs = {1}}},
        {"halves that add up",
         {.waves = {Wave{0.5f, -1.25f}, Wave{0.5f, 2.25f}},
          .answer = Wave{1, 1},
          .answerWavesAmount = 2,
          .answerIDs = {1, 0}}},
        {"a distractor with -0, NaN, infinity and a tiny number",
         {.waves = {Wave{3, 1}, Wave{-0.0f, nan},
                    Wave{std::numeric_limits<float>::infinity(), FromBits(1)}},
          .answer = Wave{3, 1},
          .answerWavesAmount = 1,
          .answerIDs = {0}}},
        {"whole numbers too far apart to pack",
         {.waves = {Wave{1, 1}, Wave{-16777216, 16777216}},
          .answer = Wave{1, 1},
          .answerWavesAmount = 1,
          .answerIDs = {0}}},
        {"an answer count that is not the ids' count, a repeated id",
         {.waves = {Wave{1, 2}, Wave{0, 0}},
          .answer = Wave{2, 4},
          .answerWavesAmount = -7,
          .answerIDs = {0, 0}}},
        {"the largest count of answer waves",
         {.waves = {Wave{4}},
          .answer = Wave{4},
          .answerWavesAmount = std::numeric_limits<std::int32_t>::max(),
          .answerIDs = {0}}},
        {"the smallest count of answer waves",
         {.waves = {Wave{4}}, .answer = Wave{4}, .answerWavesAmount = INT32_MIN, .answerIDs = {0}}},
        {"no answer ids, an answer of a wave added to nothing",
         {.waves = {Wave{1}}, .answer = Wave{0}, .answerWavesAmount = 0, .answerIDs = {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The checks themselves decide which half of the contract a case tests: no code at all, or
        // a code that gives the level back.
        if (!FindLevelProblems(c.level, {}).empty()) {
            EXPECT_THROW(EncodeLevel(c.level), platform::ArgumentError);
            continue;
        }
        const std::string code = EncodeLevel(c.level);
        EXPECT_EQ(code.front(), kLevelCodeVersion);
        EXPECT_EQ(code.find_first_not_of(kCodeCharacters), std::string::npos) << code;
        // Compared by bits, because == would find NaN unequal to itself and would take -0 for 0.
        EXPECT_TRUE(SameLevelBits(DecodeLevel(code), c.level)) << code;
    }
}

TEST(LevelCode, TheLargestLevelTheChecksAllowFitsOnOneLine) {
    const LevelLimits limits;
    // Samples that are no whole numbers keep their 32 bits, the most any sample costs.
    const WavesLevel level = LevelOf(limits.maxWaves, limits.maxSamples, [](std::int32_t i) {
        // 0x3F800001 is the first float above 1. Steps of 7919 in the bits give a different value
        // for each index.
        return FromBits(0x3F800001u + static_cast<std::uint32_t>(i) * 7919u);
    });
    const std::string code = EncodeLevel(level);
    EXPECT_LE(code.size(), 1040u) << code.size();
    EXPECT_TRUE(SameLevelBits(DecodeLevel(code), level));

    // Whole samples, the kind every level the generator makes has, pack into a fraction of that.
    const WavesLevel whole = LevelOf(limits.maxWaves, limits.maxSamples,
                                     [](std::int32_t i) { return static_cast<float>(i % 11 - 5); });
    EXPECT_LE(EncodeLevel(whole).size(), 144u);
}

// Tries each wrong character at each position, then leaves each character out, then swaps each
// pair of neighbours, and expects a refusal every time.
TEST(LevelCode, EveryMistypedCharacterIsRefused) {
    const std::string code = EncodeLevel(SmallLevel());
    for (std::size_t at = 0; at < code.size(); ++at) {
        for (const char typed : kCodeCharacters) {
            // Typing the right character changes nothing, and that code would rightly be read.
            if (typed == code[at]) {
                continue;
            }
            std::string mistyped = code;
            mistyped[at] = typed;
            EXPECT_THAT(FormatErrorOf(mistyped), StartsWith("level code: ")) << mistyped;
        }
        std::string dropped = code;
        dropped.erase(at, 1);
        EXPECT_THAT(FormatErrorOf(dropped), StartsWith("level code: ")) << dropped;
        // Swapping two equal neighbours gives the same code again, so such pairs are left out.
        if (at + 1 < code.size() && code[at] != code[at + 1]) {
            std::string swapped = code;
            std::swap(swapped[at], swapped[at + 1]);
            EXPECT_THAT(FormatErrorOf(swapped), StartsWith("level code: ")) << swapped;
        }
    }
    EXPECT_THAT(FormatErrorOf(code + "A"), StartsWith("level code: "));
}

TEST(LevelCode, RefusalsSayWhatIsWrong) {
    const std::string code = EncodeLevel(SmallLevel());
    std::string typo = code;
    // The new character is always a different one from the code alphabet, so the text gets past
    // the character check and fails at the checksum.
    typo[5] = typo[5] == 'B' ? 'C' : 'B';
    const struct {
        std::string code;
        const char* message;
    } cases[] = {
        {"", "level code: it is empty"},
        {"2" + code.substr(1), "it starts with '2', not the version mark '1'"},
        {code.substr(0, 4) + "+" + code.substr(5), "'+' at position 5 is not a code character"},
        {code.substr(0, 3) + "\n" + code.substr(4), "byte 0x0A at position 4"},
        {code.substr(0, 4), "it is too short to hold a level"},
        {typo, "its checksum does not match, so it is mistyped"},
    };
    // Positions in the messages count from 1: the '+' at index 4 is reported at position 5.
    // Characters that don't print are named by their byte value.
    for (const auto& c : cases) {
        EXPECT_THAT(FormatErrorOf(c.code), HasSubstr(c.message)) << c.code;
    }
}

TEST(LevelCode, ACodeForAnotherPuzzleIsRefusedByTheChecks) {
    const std::string code = EncodeLevel(SmallLevel());
    try {
        DecodeLevel(code, {.maxWaves = 2});
        // Reached only when nothing was thrown. Without it the test would pass in silence, since
        // the expectation sits in the catch block.
        ADD_FAILURE() << "three waves were read for two buttons";
    } catch (const platform::FormatError& error) {
        EXPECT_THAT(error.what(), HasSubstr("more than the puzzle plays (2 waves"));
    }
    try {
        // The answer {3, 4, 5} has a 5, which is above this maximum of 4.
        DecodeLevel(code, {.minSample = -4, .maxSample = 4});
        ADD_FAILURE() << "an answer beyond the bounds was read";
    } catch (const platform::FormatError& error) {
        EXPECT_THAT(error.what(), HasSubstr("the puzzle cannot play: the answer has samples"));
    }
}

TEST(LevelCode, ALevelTheChecksRefuseGetsNoCode) {
    WavesLevel level = SmallLevel();
    // Waves 0 and 1 add up to {1, 1, 4}, not {3, 4, 5}. A bad level is the caller's mistake, hence
    // an ArgumentError and not the FormatError that bad text gets.
    level.answerIDs = {0, 1};
    try {
        EncodeLevel(level);
        ADD_FAILURE() << "a level with a wrong sum got a code";
    } catch (const platform::ArgumentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("No code for a level where the waves at answerIDs"));
    }
}

}  // namespace
