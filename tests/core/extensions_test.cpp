/*
 * Checks list shuffling and the random choice of an enum value, with seeded sources so that each
 * run gives the same results. Fairness is judged by counting many outcomes, and the order of the
 * draws by replaying the same seed by hand in a second source. Where code must not draw at all,
 * the source's next number is compared with the first one a fresh source gives.
 */
#include "core/extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/random.h"

// The numbers have gaps, so casting a drawn index such as 0 or 1 to Shape gives no declared value.
enum class Shape { Line = 2, Square = 5, Bezier = 9 };

// Has to stand before the first use of RandomEnum<Shape>, and has to list each enumerator: the
// test below expects to see all three.
template <>
struct EnumValues<Shape> {
    static constexpr std::array values{Shape::Line, Shape::Square, Shape::Bezier};
};

namespace {

constexpr std::uint32_t Seed = 7;

// The first draw of a fresh source with the seed: a source's next draw equals it only while the
// code under test has drawn nothing from it.
std::int32_t FirstDraw() {
    return platform::RandomSource(Seed).Range(0, 1'000'000);
}

TEST(ExtensionsTest, ShuffleGivesEveryPermutationEquallyOften) {
    platform::RandomSource random(Seed);
    std::map<std::vector<int>, int> counts;
    constexpr int Shuffles = 6000;
    for (int i = 0; i < Shuffles; ++i) {
        std::vector<int> list{0, 1, 2};
        Extensions::Shuffle(list, random);
        ++counts[list];
    }
    // 3! is 6. A permutation that never came up has no entry in the map, so the loop below would
    // not notice it.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [permutation, count] : counts) {
        SCOPED_TRACE(testing::PrintToString(permutation));
        // Expected 1000 with a deviation near 29; a swap with any position instead of [i, n)
        // gives 889 or 1111.
        EXPECT_GT(count, 900);
        // Swapping with any position has 27 equally likely courses for 6 permutations, so 4 or 5
        // lead to each: 6000 * 4 / 27 is 889.
        EXPECT_LT(count, 1100);
    }
}

TEST(ExtensionsTest, ShuffleDrawsForwardFromTheRestOfTheList) {
    platform::RandomSource random(Seed);
    std::vector<int> list(8);
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> expected = list;
    Extensions::Shuffle(list, random);

    // The same seed replays the numbers Shuffle received, so the draws must match in count, order
    // and range.
    platform::RandomSource source(Seed);
    // Seven draws for eight elements: the last position could only swap with itself. The upper end
    // of Range is exclusive.
    for (int i = 0; i + 1 < 8; ++i) {
        std::swap(expected[i], expected[source.Range(i, 8)]);
    }
    EXPECT_EQ(list, expected);
}

TEST(ExtensionsTest, ShuffleOfShortListsDrawsNothing) {
    platform::RandomSource random(Seed);
    std::vector<int> empty;
    std::array<std::string, 1> single{"only"};
    Extensions::Shuffle(empty, random);
    Extensions::Shuffle(single, random);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(single[0], "only");
    // Equal only if neither the empty nor the one-element list used up a number.
    EXPECT_EQ(random.Range(0, 1'000'000), FirstDraw());
}

TEST(ExtensionsTest, RandomEnumDrawsOnlyDeclaredValues) {
    platform::RandomSource random(Seed);
    std::set<Shape> seen;
    // With 300 draws the chance of missing one of three equally likely values is negligible.
    for (int i = 0; i < 300; ++i) {
        const Shape shape = Extensions::RandomEnum<Shape>(random);
        EXPECT_TRUE(shape == Shape::Line || shape == Shape::Square || shape == Shape::Bezier)
            << static_cast<int>(shape);
        seen.insert(shape);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(ExtensionsTest, RandomEnumOfOtherTypesIsTheDefaultWithoutADraw) {
    platform::RandomSource random(Seed);
    EXPECT_EQ(Extensions::RandomEnum<int>(random), 0);
    EXPECT_EQ(Extensions::RandomEnum<std::string>(random), "");
    EXPECT_EQ(random.Range(0, 1'000'000), FirstDraw());
}

// The draws come from the source passed in, never from the engine's shared one.
TEST(ExtensionsTest, DrawOnlyFromTheGivenSource) {
    platform::Engine engine({.seed = Seed, .echoLog = false});
    // A second source, so that any draw taken from the engine's would move that one past its first
    // number.
    platform::RandomSource random(Seed + 1);
    std::vector<int> list{0, 1, 2, 3};
    Extensions::Shuffle(list, random);
    Extensions::RandomEnum<Shape>(random);
    EXPECT_EQ(engine.Random().Range(0, 1'000'000), FirstDraw());
}

}  // namespace
