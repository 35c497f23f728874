/*
 * Pins down how Wave, a handle to an array of float samples, builds, edits, combines, compares and
 * hashes those samples. Copying a handle shares its array, so a write through SetValue or Clamp
 * shows in each copy, while the arithmetic operations return waves with arrays of their own.
 * Table-driven tests open a SCOPED_TRACE per case, so a failure names the row behind it. Sample
 * values are compared with exact equality, not a tolerance. A default-constructed wave has no
 * array at all and behaves differently from Wave(0), whose array is empty.
 */
#include "core/wave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/random.h"

namespace {

using Samples = std::vector<float>;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
// Has no positive counterpart in 32 bits, so negating an index or an offset would overflow on it.
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

TEST(WaveConstruction, SizeGivesZeroSamples) {
    EXPECT_EQ(Wave(3).Points(), Samples({0, 0, 0}));
    EXPECT_EQ(Wave(0).Length(), 0);
}

TEST(WaveConstruction, NegativeSizeOverflows) {
    EXPECT_THROW(Wave(-1), platform::OverflowError);
    // RandomWave takes the source by reference, so it needs a named object even though the
    // negative length must throw.
    platform::RandomSource random(1);
    EXPECT_THROW(Wave::RandomWave(-2, {0, 3}, random), platform::OverflowError);
}

TEST(WaveConstruction, CopiesTheSequence) {
    Samples source{1, 2};
    const Wave wave(source);
    source[0] = 9;
    EXPECT_EQ(wave.Points(), Samples({1, 2}));
}

// SetValue and Clamp are callable on const waves because the constness covers the handle, not the
// samples. The two writes go through different handles and add up: {-5, 0, 7} becomes {-5, 4, 7},
// then {-2, 2, 2}.
TEST(WaveSharing, CopiesShareOneArray) {
    const Wave original{-5, 0, 7};
    const Wave copy = original;
    copy.SetValue(1, 4);
    original.Clamp(-2, 2);
    EXPECT_EQ(&copy.Points(), &original.Points());
    EXPECT_EQ(copy.Points(), Samples({-2, 2, 2}));
}

// The arguments are picked so that each operation reproduces the source: offset 0, an empty
// operand, factor 1, a blend of the wave with itself. A shortcut that returned the source handle
// would pass the Equals check, and only the write afterwards exposes it.
TEST(WaveSharing, EveryResultHasItsOwnArray) {
    const Wave source{1, 2, 3};
    const struct {
        const char* name;
        std::function<Wave()> make;
    } operations[] = {
        {"OffsetWave", [&] { return source.OffsetWave(0); }},
        {"Add", [&] { return source.Add(Wave(0)); }},
        {"Subtract", [&] { return source.Subtract(Wave(0)); }},
        {"Scale", [&] { return source.Scale(1); }},
        {"Lerp", [&] { return Wave::Lerp(source, source, 0.5f); }},
    };
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.name);
        const Wave result = operation.make();
        EXPECT_TRUE(result.Equals(source));
        result.SetValue(0, 99);
        EXPECT_EQ(source[0], 1);
    }
}

TEST(WaveIndex, ReadsOutsideTheSamplesGiveZero) {
    const Wave wave{4, 5};
    EXPECT_EQ(wave[1], 5);
    // 2 is the first index past the end and -1 the last one before the start; the 32-bit extremes
    // catch index arithmetic that overflows.
    for (const std::int32_t index : {-1, 2, Int32Min, Int32Max}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(wave[index], 0);
        EXPECT_EQ(wave.GetValue(index), 0);
    }
}

TEST(WaveIndex, WritesOutsideTheSamplesThrow) {
    const Wave wave{4, 5};
    for (const std::int32_t index : {-1, 2, Int32Min, Int32Max}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(wave.SetValue(index, 1), platform::IndexOutOfRangeError);
    }
    // A refused write must leave the samples as they were.
    EXPECT_EQ(wave.Points(), Samples({4, 5}));
}

// The table matches reading source[(i + amount) % 4] with the truncating remainder of C++, where a
// negative remainder gives zero. For -5, i = 1 gives -4 % 4 = 0 and reads the 1, while the other
// positions give -1, -3 and -2, hence {0, 1, 0, 0}. For Int32Max the sum must not wrap: 2147483647
// % 4 is 3, so the result starts with 4 and goes on with 1, 2, 3.
TEST(WaveOffset, RotatesLeftAndShiftsZerosInForNegativeAmounts) {
    const Wave wave{1, 2, 3, 4};
    const struct {
        std::int32_t amount;
        Samples expected;
    } cases[] = {
        {0, {1, 2, 3, 4}},        {1, {2, 3, 4, 1}},        {5, {2, 3, 4, 1}},  {4, {1, 2, 3, 4}},
        {-1, {0, 1, 2, 3}},       {-2, {0, 0, 1, 2}},       {-4, {1, 0, 0, 0}}, {-5, {0, 1, 0, 0}},
        {Int32Max, {4, 1, 2, 3}}, {Int32Min, {1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(wave.OffsetWave(c.amount).Points(), c.expected);
    }
}

// With no samples the length is zero and cannot serve as a divisor, so the empty wave needs an
// answer without a remainder.
TEST(WaveOffset, EmptyWaveStaysEmpty) {
    for (const std::int32_t amount : {0, 3, -3}) {
        EXPECT_EQ(Wave(0).OffsetWave(amount).Length(), 0);
    }
}

// The result is as long as the longer operand, whichever side that is. Subtracting from a missing
// sample negates the other one, so {} minus {2} is {-2}.
TEST(WaveArithmetic, AddAndSubtractPadTheShorterWaveWithZeros) {
    const struct {
        Samples a, b, sum, difference;
    } cases[] = {
        {{1, 2, 3}, {10, 20, 30, 40, 50}, {11, 22, 33, 40, 50}, {-9, -18, -27, -40, -50}},
        {{1, 2, 3, 4}, {1}, {2, 2, 3, 4}, {0, 2, 3, 4}},
        {{}, {2}, {2}, {-2}},
        {{}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.a) + " and " + testing::PrintToString(c.b));
        EXPECT_EQ(Wave(c.a).Add(Wave(c.b)).Points(), c.sum);
        EXPECT_EQ(Wave(c.a).Subtract(Wave(c.b)).Points(), c.difference);
    }
}

TEST(WaveArithmetic, ScaleMultipliesEverySample) {
    EXPECT_EQ(Wave({1, -2, 0.5f}).Scale(-2).Points(), Samples({-2, 4, -1}));
}

// At time 0.25 the first sample is 0 + 0.25 * 4 = 1 and the second 10 + 0.25 * -20 = 5. Times 2
// and -1 give the same waves as 1 and 0 instead of extrapolating.
TEST(WaveArithmetic, LerpClampsTimeAndPadsWithZeros) {
    const Wave a{0, 10};
    const Wave b{4, -10};
    const struct {
        float time;
        Samples expected;
    } cases[] = {
        {0.25f, {1, 5}}, {0.5f, {2, 0}}, {2, {4, -10}}, {-1, {0, 10}}, {1, {4, -10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(Wave::Lerp(a, b, c.time).Points(), c.expected);
    }
    EXPECT_EQ(Wave::Lerp(Wave{2}, Wave{0, 4}, 0.5f).Points(), Samples({1, 2}));
    // 4.9996 + (-4 - 4.9996) rounds to -3.9999995: the end must still be the second wave.
    for (const float time : {1.0f, 1.5f}) {
        EXPECT_EQ(Wave::Lerp(Wave{4.9996f, 0.1f}, Wave{-4, 3}, time).Points(), Samples({-4, 3}));
    }
}

// Samples compare as floats do: 0 equals -0.0, NaN equals nothing, and 2.000001f differs from 2
// because there is no tolerance. A trailing zero still makes the waves unequal, although Add would
// treat a missing sample as zero.
TEST(WaveEquals, ComparesLengthAndEverySampleExactly) {
    const struct {
        Samples a, b;
        bool equal;
    } cases[] = {
        {{1, -2, 3}, {1, -2, 3}, true},
        {{1, 2, 3}, {1, 2, 3, 0}, false},
        {{0, 5}, {-0.0f, 5}, true},
        {{1, 2}, {1, 3}, false},
        {{}, {}, true},
        {{1, 2}, {1, 2.000001f}, false},
        {{NaN}, {NaN}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.a) + " vs " + testing::PrintToString(c.b));
        EXPECT_EQ(Wave(c.a).Equals(Wave(c.b)), c.equal);
        EXPECT_EQ(Wave(c.b).Equals(Wave(c.a)), c.equal);
    }
}

// Both sides are the same handle, so a shortcut that compares array addresses first would wrongly
// return true.
TEST(WaveEquals, WaveHoldingNaNIsNotEqualToItself) {
    const Wave wave{1, NaN};
    EXPECT_FALSE(wave.Equals(wave));
}

// The order shows only when the bounds are inverted. With min 2 and max -2, the 0 is above max and
// becomes -2; testing min first would have turned it into 2.
TEST(WaveClamp, TestsMaxBeforeMin) {
    const struct {
        float min, max;
        Samples expected;
    } cases[] = {
        {-2, 2, {-2, 0, 2}},
        {2, -2, {2, -2, -2}},
        {-10, 10, {-5, 0, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Clamp(" << c.min << ", " << c.max << ")");
        // Clamp writes in place, so each case needs a new wave.
        const Wave wave{-5, 0, 7};
        wave.Clamp(c.min, c.max);
        EXPECT_EQ(wave.Points(), c.expected);
    }
}

TEST(WaveStatistics, ZerosCountsBothSigns) {
    EXPECT_EQ(Wave({0, -0.0f, 1}).Zeros(), 2);
    EXPECT_EQ(Wave(0).Zeros(), 0);
}

// MaxAmplitude is the largest absolute value, so -7 wins over 5. The waves {-3} and {2, 6} catch a
// search that starts from zero instead of from a sample.
TEST(WaveStatistics, MinMaxAndMaxAmplitude) {
    const struct {
        Samples samples;
        float min, max, amplitude;
    } cases[] = {
        {{3, -7, 5}, -7, 5, 7},
        {{-1, 4}, -1, 4, 4},
        {{-3}, -3, -3, 3},
        {{2, 6}, 2, 6, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.samples));
        const Wave wave(c.samples);
        EXPECT_EQ(wave.Min(), c.min);
        EXPECT_EQ(wave.Max(), c.max);
        EXPECT_EQ(wave.MaxAmplitude(), c.amplitude);
    }
}

// Comparisons with NaN are false, so a plain minimum or maximum loop may keep or drop it depending
// on its position. The NaN therefore stands first, in the middle and last.
TEST(WaveStatistics, NaNSampleMakesExtremesNaN) {
    for (const Samples& samples : {Samples{NaN, 1, -1}, Samples{1, NaN, -1}, Samples{1, -1, NaN}}) {
        SCOPED_TRACE(testing::PrintToString(samples));
        const Wave wave(samples);
        EXPECT_TRUE(std::isnan(wave.Min()));
        EXPECT_TRUE(std::isnan(wave.Max()));
        EXPECT_TRUE(std::isnan(wave.MaxAmplitude()));
    }
}

// The array exists but holds no samples, hence InvalidOperationError and not the
// NullReferenceError of a wave without an array. The hash fails too.
TEST(WaveStatistics, EmptyWaveHasNoExtremes) {
    const Wave empty(0);
    EXPECT_THROW(empty.Min(), platform::InvalidOperationError);
    EXPECT_THROW(empty.Max(), platform::InvalidOperationError);
    EXPECT_THROW(empty.MaxAmplitude(), platform::InvalidOperationError);
    EXPECT_THROW(empty.GetHashCode(), platform::InvalidOperationError);
}

TEST(WaveText, EverySampleIsFollowedByAComma) {
    EXPECT_EQ(Wave({1, -2}).ToString(), "Wave: [1,-2,]");
    EXPECT_EQ(Wave({0.5f, -2.25f}).ToString(), "Wave: [0.5,-2.25,]");
    EXPECT_EQ(Wave({10, -20, 100}).ToString(), "Wave: [10,-20,100,]");
    EXPECT_EQ(Wave(0).ToString(), "Wave: []");
}

TEST(WaveHash, CopiesAndRepeatedCallsAgree) {
    const Wave wave{0, 5, -3};
    const Wave copy = wave;
    EXPECT_EQ(wave.GetHashCode(), copy.GetHashCode());
    EXPECT_EQ(wave.GetHashCode(), wave.GetHashCode());
}

// Zeros is the last term, so with everything else the same one zero less is one less.
TEST(WaveHash, ZerosIsTheLastTerm) {
    const Wave wave{0, 5, -3};
    // The casts make the subtraction below unsigned, so it stays defined if the hash crosses the
    // 32-bit sign boundary.
    const auto before = static_cast<std::uint32_t>(wave.GetHashCode());
    wave.SetValue(0, 1);
    const auto after = static_cast<std::uint32_t>(wave.GetHashCode());
    EXPECT_EQ(before - after, 1u);
}

// Raising 5 to 6 changes the maximum but neither the length nor the count of zeros.
TEST(WaveHash, FollowsTheExtremes) {
    const Wave wave{0, 5, -3};
    const std::int32_t before = wave.GetHashCode();
    wave.SetValue(1, 6);
    EXPECT_NE(wave.GetHashCode(), before);
}

// Equals treats the two zeros as equal, so their hashes must agree even though the bit patterns of
// the minimum differ.
TEST(WaveHash, ZeroOfEitherSignHashesAlike) {
    const Wave wave{-0.0f, 5};
    const std::int32_t negative = wave.GetHashCode();
    wave.SetValue(0, 0);
    EXPECT_EQ(wave.GetHashCode(), negative);
}

TEST(WaveRandom, DrawsEverySampleInOrderFromTheGivenSource) {
    platform::RandomSource random(7);
    // Points returns a reference into the array, and the temporary wave is gone after this
    // statement, so the samples are copied.
    const Samples drawn = Wave::RandomWave(6, {-3, 4}, random).Points();
    platform::RandomSource replay(7);
    Samples expected;
    for (int i = 0; i < 6; ++i) {
        expected.push_back(static_cast<float>(replay.Range(-3, 4)));
    }
    EXPECT_EQ(drawn, expected);
    // Both sources started from the same seed, so they agree on the next draw only if they have
    // advanced equally far; the wide range makes a chance match unlikely.
    EXPECT_EQ(random.Range(0, 1 << 30), replay.Range(0, 1 << 30)) << "one draw per sample";
}

TEST(WaveRandom, RangeExcludesItsUpperBound) {
    platform::RandomSource random(7);
    EXPECT_EQ(Wave::RandomWave(4, {1, 2}, random).Points(), Samples({1, 1, 1, 1}));
    EXPECT_EQ(Wave::RandomWave(0, {1, 5}, random).Length(), 0);
}

// The missing array is reported before other rules apply: GetValue(0) throws here, although an
// index outside an existing array reads as zero. Binary operations appear twice, once with the
// missing array on each side. HasArray is the query that can be asked without throwing.
TEST(WaveWithoutArray, EveryOperationThrowsNullReference) {
    const Wave none;
    const Wave some{1, 2};
    EXPECT_FALSE(none.HasArray());
    const struct {
        const char* name;
        std::function<void()> run;
    } operations[] = {
        {"Length", [&] { none.Length(); }},
        {"Min", [&] { none.Min(); }},
        {"Max", [&] { none.Max(); }},
        {"MaxAmplitude", [&] { none.MaxAmplitude(); }},
        {"Points", [&] { none.Points(); }},
        {"GetValue", [&] { none.GetValue(0); }},
        {"SetValue", [&] { none.SetValue(0, 1); }},
        {"OffsetWave", [&] { none.OffsetWave(1); }},
        {"Add", [&] { none.Add(some); }},
        {"Add other", [&] { some.Add(none); }},
        {"Subtract", [&] { none.Subtract(some); }},
        {"Subtract other", [&] { some.Subtract(none); }},
        {"Scale", [&] { none.Scale(2); }},
        {"Equals", [&] { none.Equals(some); }},
        {"Equals other", [&] { some.Equals(none); }},
        {"Clamp", [&] { none.Clamp(0, 1); }},
        {"Zeros", [&] { none.Zeros(); }},
        {"Lerp first", [&] { Wave::Lerp(none, some, 0.5f); }},
        {"Lerp second", [&] { Wave::Lerp(some, none, 0.5f); }},
        {"ToString", [&] { none.ToString(); }},
        {"GetHashCode", [&] { none.GetHashCode(); }},
    };
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.name);
        EXPECT_THROW(operation.run(), platform::NullReferenceError);
    }
}

}  // namespace
