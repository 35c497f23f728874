/*
 * Checks small engine services that need no running engine: seeded random draws, the bounded log,
 * events with their listeners, and the conversion between floats and text. The random source also
 * supplies the bit patterns for the float round trip. Tests build their own objects and share no
 * state but the process locale, which the last test changes and puts back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/float_text.h"
#include "platform/log.h"
#include "platform/random.h"

using ::testing::ElementsAre;

namespace {

TEST(RandomSource, ASeedGivesTheSameDrawsEverywhere) {
    // The generator is fully specified by the standard and the bounded draw is ours, so these
    // values hold for every compiler and standard library.
    platform::RandomSource random(5489);
    // This is the well-known first output of the 32-bit Mersenne Twister for its default seed,
    // 5489.
    EXPECT_EQ(random.NextBits(), 3499211612u);
    platform::RandomSource a(42);
    platform::RandomSource b(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(-4, 4), b.Range(-4, 4));
    }
}

TEST(RandomSource, RangeStaysInsideAndReachesEveryValue) {
    platform::RandomSource random(7);
    std::map<int, int> seen;
    for (int i = 0; i < 9000; ++i) {
        // The upper bound is exclusive, so the draws are -4 to 4: nine values, about 1000 hits
        // each in 9000 draws.
        const int value = random.Range(-4, 5);
        ASSERT_GE(value, -4);
        ASSERT_LT(value, 5);
        ++seen[value];
    }
    ASSERT_EQ(seen.size(), 9u);
    for (const auto& [value, count] : seen) {
        // The standard deviation of a count is about 30, so 150 allows some five of them. The
        // fixed seed makes the outcome repeatable.
        EXPECT_NEAR(count, 1000, 150) << value;
    }
}

TEST(RandomSource, EdgeRanges) {
    platform::RandomSource random(7);
    // An empty or reversed range yields its first argument instead of failing.
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(1, 2), 1);
    const int min = std::numeric_limits<int>::min();
    const int max = std::numeric_limits<int>::max();
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, which does not fit an int; computing it as a signed
        // difference would overflow.
        const int value = random.Range(min, max);
        ASSERT_LT(value, max);
    }
    for (int i = 0; i < 100; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
    }
}

// Hours of play log without end; the book keeps the latest lines only, oldest dropped first.
TEST(LogBook, KeepsTheLatestLinesInOrder) {
    platform::LogBook log(false);
    const std::size_t written = platform::LogBook::kKeptLines + 10;
    for (std::size_t i = 0; i < written; ++i) {
        log.Write(i % 2 ? platform::LogLevel::Warning : platform::LogLevel::Info,
                  "line " + std::to_string(i));
    }
    ASSERT_EQ(log.Entries().size(), platform::LogBook::kKeptLines);
    EXPECT_EQ(log.Entries().front().text, "line 10");
    EXPECT_EQ(log.Entries().back().text, "line " + std::to_string(written - 1));
    // Odd lines are warnings, and 11 is the first odd number still in the book.
    EXPECT_EQ(log.Lines(platform::LogLevel::Warning).front(), "line 11");

    log.Clear();
    log.Write(platform::LogLevel::Error, "after");
    EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{"after"});
}

TEST(Event, RaisesInOrderAndChangesTakeEffectFromTheNextRaise) {
    platform::Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference; the real id is filled
    // in once the second listener has been added.
    platform::ListenerId second = 0;
    event.Add([&](int value) {
        calls.push_back("first " + std::to_string(value));
        // The second listener is removed before its turn in the first raise, yet still runs in
        // that raise, because a raise works with the listeners present when it began.
        event.Remove(second);
        // Each raise adds another listener. The one from the first raise is heard in the second;
        // the one added in the second is never raised, so "late 2" appears once.
        event.Add([&](int v) { calls.push_back("late " + std::to_string(v)); });
    });
    second = event.Add([&](int value) { calls.push_back("second " + std::to_string(value)); });

    event.Raise(1);
    event.Raise(2);

    EXPECT_THAT(calls, ElementsAre("first 1", "second 1", "first 2", "late 2"));
}

// Counts the copies made of it; every copy shares the counter.
struct CopyCounter {
    int* copies;
    std::vector<int>* seen;
    // Held by value, unlike the pointers, so it tells copies apart: if each raise called a new
    // copy, `seen` would read 1, 1, 1.
    int calls = 0;

    CopyCounter(int* copies, std::vector<int>* seen) : copies(copies), seen(seen) {}
    CopyCounter(const CopyCounter& other)
        : copies(other.copies), seen(other.seen), calls(other.calls) {
        ++*copies;
    }
    // Declaring a copy constructor suppresses the implicit move. Without this line moves would
    // fall back to copying and be counted.
    CopyCounter(CopyCounter&&) = default;
    void operator()(int) { seen->push_back(++calls); }
};

TEST(Event, RaisingCallsTheStoredListenerWithoutCopyingIt) {
    platform::Event<int> event;
    int copies = 0;
    std::vector<int> seen;
    event.Add(CopyCounter(&copies, &seen));
    // Storing the listener may copy it, so the baseline is taken after `Add` and only copies made
    // by raising count.
    const int copiesWhenAdded = copies;

    for (int raise = 0; raise < 3; ++raise) {
        event.Raise(raise);
    }

    EXPECT_THAT(seen, ElementsAre(1, 2, 3)) << "the listener's own state must carry over";
    EXPECT_EQ(copies, copiesWhenAdded);
}

TEST(Event, AListenerMayRemoveItselfWhileItRuns) {
    platform::Event<> event;
    std::vector<std::string> calls;
    platform::ListenerId self = 0;
    // `self` is captured by reference because the id is known only after `Add` returns, while
    // `name` lives inside the listener itself. Destroying the listener during `Remove` would leave
    // the next line reading a dead string.
    self = event.Add([&event, &calls, &self, name = std::string("once")] {
        event.Remove(self);
        calls.push_back(name);  // its captures must outlive the removal
    });
    event.Add([&calls] { calls.push_back("after"); });

    event.Raise();
    event.Raise();

    EXPECT_THAT(calls, ElementsAre("once", "after", "after"));
}

// With no engine to log to, a failing listener's exception reaches the raiser: a plain event stops
// at it, an action list runs every action first.
TEST(Event, AThrowingListenerReachesTheRaiserWhenNoEngineRuns) {
    struct Case {
        const char* kind;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"event", {"first", "throws"}},
        {"action list", {"first", "throws", "third"}},
    };
    for (const Case& c : cases) {
        platform::Event<> event;
        platform::ActionList<> actions;
        const bool isActionList = c.kind == std::string("action list");
        std::vector<std::string> calls;
        // Only the container under test gets the listeners. The casts to void give both branches
        // one type, whatever each `Add` returns.
        const auto add = [&](std::function<void()> listener) {
            isActionList ? void(actions.Add(std::move(listener)))
                         : void(event.Add(std::move(listener)));
        };
        add([&calls] { calls.push_back("first"); });
        add([&calls] {
            calls.push_back("throws");
            throw std::runtime_error("listener failed");
        });
        add([&calls] { calls.push_back("third"); });

        EXPECT_THROW(isActionList ? actions.Raise() : event.Raise(), std::runtime_error) << c.kind;
        EXPECT_EQ(calls, c.calls) << c.kind;
    }
}

TEST(FloatToText, WritesTheShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    // Digits are written out up to 900000000, while 1e9 switches to an exponent of at least two
    // digits; at the small end 0.001 stays plain and 0.00001 does not. One third needs eight
    // digits to read back as the same float.
    const Case cases[] = {
        {0, "0"},
        {-0.0f, "-0"},
        {1, "1"},
        {-2, "-2"},
        {0.1f, "0.1"},
        {2.5f, "2.5"},
        {-1.5f, "-1.5"},
        {10, "10"},
        {-20, "-20"},
        {100, "100"},
        {120, "120"},
        {1.5e8f, "150000000"},
        {-9e8f, "-900000000"},
        {1e9f, "1e+09"},
        {1e10f, "1e+10"},
        {0.001f, "0.001"},
        {1e-5f, "1e-05"},
        {1.0f / 3, "0.33333334"},
        {16777216, "16777216"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {NAN, "nan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::FloatToText(c.value), c.text);
    }
}

TEST(TextToFloat, RefusesWhatIsNoFloat) {
    EXPECT_EQ(platform::TextToFloat("-2.5"), -2.5f);
    EXPECT_EQ(platform::TextToFloat("1e-3"), 1e-3f);
    // The whole text must be a number, so a trailing letter or a decimal comma is refused. 3.5e+38
    // lies above the largest float, about 3.4e+38, and gives no value instead of infinity.
    for (const char* text : {"", "abc", "1.5x", "3.5e+38", "-1e39", "1,5"}) {
        EXPECT_EQ(platform::TextToFloat(text), std::nullopt) << text;
    }
}

TEST(FloatToText, RoundTripsAndIgnoresTheProcessLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The returned text may be overwritten by the next `setlocale` call, so it is copied before
    // the locale changes.
    const std::string saved = previous ? previous : "C";
    // Where neither locale is installed, the round trip is still checked, just without a decimal
    // comma in force.
    const bool haveComma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr ||
                           std::setlocale(LC_ALL, "pl_PL.UTF-8") != nullptr;
    platform::RandomSource random(3);
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t bits = random.NextBits();
        float value = 0;
        // Random bits reach tiny, huge and negative floats alike; `memcpy` is the defined way to
        // view them as a float. Infinities and NaNs are skipped, as a NaN never equals itself.
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = platform::FloatToText(value);
        ASSERT_EQ(text.find(','), std::string::npos) << text;
        // `strtof` obeys the locale and would stop at the point under a comma locale, so reading
        // back happens in "C". The comma locale returns afterwards for the next conversion.
        std::setlocale(LC_ALL, "C");
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
        if (haveComma) {
            std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "pl_PL.UTF-8");
        }
    }
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
