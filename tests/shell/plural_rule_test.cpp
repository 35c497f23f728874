/*
 * Parses plural rules written as C-like expressions in n and checks which form they pick for a
 * count. One table lists rules with counts and the forms expected for them, the other lists broken
 * rules with the place and problem the FormatError must name.
 */
#include "shell/plural_rule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace plural_rule_test {

using ::testing::HasSubstr;

// 22 ends in 2 and 22 % 100 is at least 20, so it takes form 1. 12 also ends in 2, but 12 % 100 is
// neither below 10 nor at least 20, so it takes form 2.
constexpr const char* kPolish =
    "n == 1 ? 0 : n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2";

TEST(PluralRule, PicksTheFormsOfTheLanguagesRule) {
    struct Case {
        const char* rule;
        std::vector<std::int64_t> counts;
        std::vector<std::size_t> forms;
    };
    // Division and remainder by zero count as 0, so that rule gives 2 for n = 5. The last product
    // does not fit in 64 bits and is expected to end at form 0.
    const Case cases[] = {
        {"n != 1", {0, 1, 2, 11, 101}, {1, 0, 1, 1, 1}},
        {kPolish,
         {0, 1, 2, 4, 5, 11, 12, 14, 21, 22, 25, 102, 112, 1004},
         {2, 0, 1, 1, 2, 2, 2, 2, 2, 1, 2, 1, 2, 1}},
        // French: 0 and 1 take the singular.
        {"n > 1", {0, 1, 2}, {0, 0, 1}},
        {"0", {0, 1, 7}, {0, 0, 0}},
        // Precedence as in C: * before +, && before ||, ! before ==.
        {"1 + 2 * 3", {0}, {7}},
        {"(1 + 2) * 3", {0}, {9}},
        {"1 || 0 && 0", {0}, {1}},
        {"!n == 0", {0, 3}, {0, 1}},
        {"n - 3", {1}, {0}},  // below 0 is the first form
        {"n / 0 + n % 0 + 2", {5}, {2}},
        {"n*9223372036854775807*2", {1}, {0}},
    };
    for (const Case& c : cases) {
        const PluralRule rule = PluralRule::Parse(c.rule);
        std::vector<std::size_t> forms;
        for (const std::int64_t n : c.counts) {
            forms.push_back(rule.FormFor(n));
        }
        EXPECT_EQ(forms, c.forms) << c.rule;
    }
    // A rule made without Parse() picks as "n != 1" does for these two counts.
    EXPECT_EQ(PluralRule().FormFor(1), 0u);
    EXPECT_EQ(PluralRule().FormFor(2), 1u);
}

TEST(PluralRule, RefusesWhatIsNoRuleNamingThePlace) {
    struct Case {
        std::string rule;
        const char* problem;
    };
    // Places count from 1, and a text that stops short is reported one past its end: "n ==" has
    // four characters, so the place is 5. Parentheses and "!" both count towards the nesting
    // bound.
    const Case cases[] = {
        {"", "at 1: it ends too early"},
        {"n ==", "at 5: it ends too early"},
        {"n ? 1", "at 6: a \"?\" without its \":\""},
        {"(n", "at 3: a \"(\" without its \")\""},
        {"x", "at 1: expected n, a number or \"(\""},
        {"n 1", "at 3: unexpected \"1\""},
        {"n = 1", "at 3: unexpected \"=\""},
        {std::string(40, '(') + "n" + std::string(40, ')'), "nested too deep"},
        {std::string(40, '!') + "n", "nested too deep"},
    };
    for (const Case& c : cases) {
        try {
            PluralRule::Parse(c.rule);
            ADD_FAILURE() << "accepted " << c.rule;
        } catch (const platform::FormatError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.problem)) << c.rule;
        }
    }
}

}  // namespace plural_rule_test
