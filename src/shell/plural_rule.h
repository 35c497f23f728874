#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Which plural form a count takes in a language, written as translators write it for gettext:
// a C expression of n giving the form's index, such as "n != 1" (English) or
// "n == 1 ? 0 : n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2"
// (Polish). It knows n, whole numbers, parentheses, ! * / % + - < <= > >= == != && || and ?:.
class PluralRule {
  public:
    // "n != 1".
    PluralRule();
    // Throws platform::FormatError naming the place and what was wrong.
    static PluralRule Parse(std::string_view expression);

    // The form index for the count: what the expression gives (a division by 0 gives 0), never
    // below 0.
    std::size_t FormFor(std::int64_t n) const;
    const std::string& Expression() const { return expression_; }

  private:
    struct Node {
        enum class Kind { Count, Number, Not, Binary, Choice } kind;
        std::int64_t value = 0;
        std::string op = {};
        int first = -1;
        int second = -1;
        int third = -1;
    };
    class Parser;

    explicit PluralRule(std::string_view expression);
    std::int64_t Evaluate(int node, std::int64_t n) const;

    std::string expression_;
    std::vector<Node> nodes_;
    int root_ = -1;
};
