/*
 * Parses a plural expression by recursive descent into a flat vector of nodes, then evaluates that
 * tree for a count. The grammar methods run from the loosest binding, Choice, down to the
 * tightest, Unary, and each returns the index of the node that stands for what it read. Children
 * are added before their parents, so the root is the last node. The constructor keeps its index in
 * root_, and FormFor walks the tree from there without looking at the text again.
 */
#include "shell/plural_rule.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <initializer_list>

#include "platform/errors.h"

namespace {
// Deeper nesting than any language needs is refused, so no text can exhaust the stack.
constexpr int kMaxDepth = 32;
}  // namespace

class PluralRule::Parser {
  public:
    Parser(std::string_view text, PluralRule& rule) : text_(text), rule_(rule) {}

    int Whole() {
        const int node = Choice(0);
        Skip();
        // Choice stops at the first token it cannot use, so leftovers such as the second n of "n
        // n" are caught only here.
        if (at_ != text_.size()) {
            Fail("unexpected \"" + std::string(text_.substr(at_, 1)) + "\"");
        }
        return node;
    }

  private:
    [[noreturn]] void Fail(const std::string& problem) const {
        throw platform::FormatError("plural rule \"" + std::string(text_) + "\": at " +
                                    std::to_string(at_ + 1) + ": " + problem);
    }
    void Skip() {
        // The cast matters because isspace is undefined for a negative char, which a byte above
        // 127 can be.
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
            ++at_;
        }
    }
    bool Take(std::string_view token) {
        Skip();
        if (!text_.substr(at_).starts_with(token)) {
            return false;
        }
        // "<" must not take the start of "<=", nor "!" that of "!=".
        if (token.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' &&
            std::string_view("<>!=").find(token[0]) != std::string_view::npos) {
            return false;
        }
        at_ += token.size();
        return true;
    }
    int Add(Node node) {
        // Nodes refer to each other by index, not by pointer, since push_back may move the whole
        // vector.
        rule_.nodes_.push_back(std::move(node));
        return static_cast<int>(rule_.nodes_.size()) - 1;
    }
    int Binary(std::string op, int left, int right) {
        return Add(
            {.kind = Node::Kind::Binary, .op = std::move(op), .first = left, .second = right});
    }
    void Deeper(int depth) const {
        // Checked in Choice and Unary, where parentheses, branches and "!" recurse. The outermost
        // depth is 0, so 32 "!" before an n still parse and a 33rd fails.
        if (depth > kMaxDepth) {
            Fail("nested too deep");
        }
    }

    int Choice(int depth) {
        Deeper(depth);
        const int condition = Either(depth);
        if (!Take("?")) {
            return condition;
        }
        const int yes = Choice(depth + 1);
        if (!Take(":")) {
            Fail("a \"?\" without its \":\"");
        }
        // Reading another Choice here groups chains to the right: in "n == 1 ? 0 : n == 2 ? 1 : 2"
        // the second choice becomes the third child of the first. Each link uses up one level of
        // depth.
        const int no = Choice(depth + 1);
        return Add({.kind = Node::Kind::Choice, .first = condition, .second = yes, .third = no});
    }
    // One level of left-associative binary operators, tried in the order given.
    template <typename Next>
    int Level(std::initializer_list<std::string_view> ops, Next next) {
        int left = next();
        for (bool more = true; more;) {
            more = false;
            for (std::string_view op : ops) {
                if (Take(op)) {
                    // The result so far becomes the left operand, so "n - 1 - 2" is built as (n -
                    // 1) - 2.
                    left = Binary(std::string(op), left, next());
                    more = true;
                    break;
                }
            }
        }
        return left;
    }
    int Either(int depth) {
        return Level({"||"}, [&] { return Both(depth); });
    }
    int Both(int depth) {
        return Level({"&&"}, [&] { return Equality(depth); });
    }
    int Equality(int depth) {
        return Level({"==", "!="}, [&] { return Order(depth); });
    }
    int Order(int depth) {
        return Level({"<=", ">=", "<", ">"}, [&] { return Sum(depth); });
    }
    int Sum(int depth) {
        return Level({"+", "-"}, [&] { return Product(depth); });
    }
    int Product(int depth) {
        return Level({"*", "/", "%"}, [&] { return Unary(depth); });
    }
    int Unary(int depth) {
        Deeper(depth);
        if (Take("!")) {
            return Add({.kind = Node::Kind::Not, .first = Unary(depth + 1)});
        }
        Skip();
        if (Take("(")) {
            const int inner = Choice(depth + 1);
            if (!Take(")")) {
                Fail("a \"(\" without its \")\"");
            }
            // Parentheses add no node of their own; the shape of the tree already holds the
            // grouping.
            return inner;
        }
        if (Take("n")) {
            return Add({.kind = Node::Kind::Count});
        }
        std::int64_t value = 0;
        const auto [end, error] =
            std::from_chars(text_.data() + at_, text_.data() + text_.size(), value);
        // from_chars accepts a leading minus, so "n > -1" parses although "-n" does not. A number
        // beyond 64 bits sets the error and is refused too.
        if (error != std::errc() || end == text_.data() + at_) {
            Fail(at_ == text_.size() ? "it ends too early" : "expected n, a number or \"(\"");
        }
        at_ = static_cast<std::size_t>(end - text_.data());
        return Add({.kind = Node::Kind::Number, .value = value});
    }

    std::string_view text_;
    std::size_t at_ = 0;
    PluralRule& rule_;
};

PluralRule::PluralRule() : PluralRule(std::string_view("n != 1")) {}

PluralRule::PluralRule(std::string_view expression) : expression_(expression) {
    // Parses the member, not the argument, and fills nodes_, which is already constructed when the
    // body runs.
    root_ = Parser(expression_, *this).Whole();
}

PluralRule PluralRule::Parse(std::string_view expression) {
    return PluralRule(expression);
}

std::size_t PluralRule::FormFor(std::int64_t n) const {
    const std::int64_t form = Evaluate(root_, n);
    // There is no upper limit: the rule "n" gives form 7 for a count of 7.
    return form < 0 ? 0 : static_cast<std::size_t>(form);
}

std::int64_t PluralRule::Evaluate(int index, std::int64_t n) const {
    const Node& node = nodes_[static_cast<std::size_t>(index)];
    switch (node.kind) {
        case Node::Kind::Count:
            return n;
        case Node::Kind::Number:
            return node.value;
        case Node::Kind::Not:
            return Evaluate(node.first, n) == 0 ? 1 : 0;
        case Node::Kind::Choice:
            // Only the chosen branch is evaluated. The Polish rule gives 1 for 22, whose
            // remainders are 2 and 22, but 2 for 12, whose remainder 12 is neither below 10 nor at
            // least 20.
            return Evaluate(node.first, n) != 0 ? Evaluate(node.second, n)
                                                : Evaluate(node.third, n);
        case Node::Kind::Binary:
            break;
    }
    const std::string& op = node.op;
    const std::int64_t left = Evaluate(node.first, n);
    if (op == "&&" || op == "||") {
        // As in C, the left side alone can settle the result, and the right is then not evaluated.
        // Otherwise the right side decides, reduced to 0 or 1, so "5 && 3" gives 1.
        const bool decided = op == "&&" ? left == 0 : left != 0;
        return decided ? (op == "||" ? 1 : 0) : (Evaluate(node.second, n) != 0 ? 1 : 0);
    }
    const std::int64_t right = Evaluate(node.second, n);
    // Wrapping arithmetic: a rule's numbers are outside text, and overflow must not be undefined.
    const auto wrap = [](std::uint64_t value) { return static_cast<std::int64_t>(value); };
    const auto a = static_cast<std::uint64_t>(left);
    const auto b = static_cast<std::uint64_t>(right);
    if (op == "+")
        return wrap(a + b);
    if (op == "-")
        return wrap(a - b);
    if (op == "*")
        return wrap(a * b);
    if (op == "/" || op == "%") {
        // Must precede the division: besides a zero divisor, INT64_MIN divided by -1 does not fit
        // the type, and both its quotient and its remainder are undefined.
        if (right == 0 || (right == -1 && left == INT64_MIN)) {
            return 0;
        }
        // Uses the signed values, as the unsigned copies would turn negative operands into huge
        // ones; -7 % 10 gives -7.
        return op == "/" ? left / right : left % right;
    }
    if (op == "<")
        return left < right;
    if (op == "<=")
        return left <= right;
    if (op == ">")
        return left > right;
    if (op == ">=")
        return left >= right;
    if (op == "==")
        return left == right;
    return left != right;
}
