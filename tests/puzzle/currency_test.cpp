/*
 * Exercises the hint balance through Currency's static functions and compares it with the player's
 * record, which holds the number itself. The fixture counts change events, so each case checks
 * both the new balance and whether listeners were told.
 */
#include "puzzle/currency.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "puzzle_scene.h"

namespace puzzle_test {
namespace {

class HintCurrency : public PuzzleScene {
  protected:
    int changes = 0;

    void SetUp() override {
        PuzzleScene::SetUp();
        Currency::onHintsAmountChanged().Add([this] { ++changes; });
    }
};

TEST_F(HintCurrency, SpendsOnlyWhatTheBalanceCoversAndAddsMagnitudes) {
    enum class Op { Consume, Add };
    struct Case {
        std::int32_t balance;
        Op op;
        std::int32_t amount;
        bool consumed;
        std::int32_t after;
    };
    const Case cases[] = {
        {4, Op::Consume, 5, false, 4}, {5, Op::Consume, 5, true, 0}, {12, Op::Consume, 5, true, 7},
        {0, Op::Add, 5, true, 5},      {3, Op::Add, -5, true, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        Player().hintPoints = c.balance;
        changes = 0;
        if (c.op == Op::Consume) {
            EXPECT_EQ(Currency::ConsumeHints(c.amount), c.consumed);
        } else {
            Currency::AddHints(c.amount);
        }
        EXPECT_EQ(Currency::Hints(), c.after);
        EXPECT_EQ(Player().hintPoints, c.after) << "the balance is the player's record";
        // A refused spend raises no event. In the Add rows, consumed only says that one change is
        // expected.
        EXPECT_EQ(changes, c.consumed ? 1 : 0);
    }
    EXPECT_EQ(ReadBytes(PlayerFile()), std::nullopt) << "saving is the callers' part";
}

TEST_F(HintCurrency, ABalanceStopsAtTheLargest32BitValue) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t balance;
        std::int32_t added;
    };
    // Amounts are added by magnitude, and that of kMin is 2147483648, one more than the type can
    // hold, so even a balance of 0 ends at kMax. A balance already at kMax still raises its event.
    for (const Case& c : {Case{kMax, 1}, Case{kMax - 2, 5}, Case{0, kMin}, Case{kMax, kMin}}) {
        SCOPED_TRACE(c.balance);
        Player().hintPoints = c.balance;
        changes = 0;
        EXPECT_NO_THROW(Currency::AddHints(c.added));
        EXPECT_EQ(Currency::Hints(), kMax);
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(HintCurrency, EachEngineHasItsOwnChangeEvent) {
    EXPECT_FALSE(Currency::onHintsAmountChanged().Empty());
    // Constructing a second engine makes the static accessor answer for that one, where the
    // listener added in SetUp is absent.
    platform::Engine next{{.seed = 1, .echoLog = false}};
    EXPECT_TRUE(Currency::onHintsAmountChanged().Empty());
}

}  // namespace
}  // namespace puzzle_test
