/*
 * Compiles a catalogue header's Plural-Forms into a flat list of steps and evaluates it for a
 * count. FieldValue cuts the nplurals and plural values out of the header, and ExpressionParser
 * reads each one, adding a step for every operator after the steps of its operands, so that
 * operands always point backward and the whole expression's step is the last. Evaluate walks back
 * from that last step through the operands' indices, each strictly earlier than the step that
 * names them.
 */
#include "translations/plural_rule.h"

#include <cstddef>
#include <string>

namespace translations {
namespace {

using Operation = PluralRule::Operation;
using Step = PluralRule::Step;

// Deeper nesting than any language needs is refused, so that a damaged header cannot exhaust the
// stack, neither here nor when the rule is evaluated.
constexpr int kMaximumDepth = 64;
// And longer expressions than any language needs, for the same reason: a chain such as n+n+n+...
// nests its steps however long it is.
constexpr std::size_t kMaximumSteps = 512;

// A recursive descent over gettext's grammar, from the loosest binding to the tightest:
// ?: (right to left), ||, &&, == !=, < > <= >=, + -, * / %, unary !, then n, numbers, parentheses.
class ExpressionParser {
public:
    explicit ExpressionParser(std::string_view text) : text_(text) {}

    // The steps of the whole text as one expression, or nothing.
    std::optional<std::vector<Step>> ParseWhole() {
        // The text must be used up to its end, so "n != 1 junk" is refused rather than read as "n
        // != 1".
        const std::optional<std::uint32_t> root = Choice(0);
        SkipSpaces();
        if (!root || position_ != text_.size()) {
            return std::nullopt;
        }
        // The root's index is not kept: it is always the last step added, which FormFor relies on.
        return std::move(steps_);
    }

private:
    struct BinaryOperator {
        std::string_view token;
        Operation operation;
    };

    // Both branches are parsed by Choice itself, so "a ? b : c ? d : e" groups as "a ? b : (c ? d
    // : e)", and each branch counts one level toward the depth cap.
    std::optional<std::uint32_t> Choice(int depth) {
        if (depth > kMaximumDepth) {
            return std::nullopt;
        }
        const std::optional<std::uint32_t> condition = Or(depth);
        if (!condition || !Take("?")) {
            return condition;
        }
        const std::optional<std::uint32_t> if_true = Choice(depth + 1);
        if (!if_true || !Take(":")) {
            return std::nullopt;
        }
        const std::optional<std::uint32_t> if_false = Choice(depth + 1);
        if (!if_false) {
            return std::nullopt;
        }
        // The operands are the condition, the branch for nonzero and the branch for zero, the
        // order Evaluate reads them in.
        return Add({Operation::kChoice, 0, {*condition, *if_true, *if_false}});
    }

    std::optional<std::uint32_t> Or(int depth) {
        static constexpr BinaryOperator kOperators[] = {{"||", Operation::kOr}};
        return LeftToRight(kOperators, &ExpressionParser::And, depth);
    }
    std::optional<std::uint32_t> And(int depth) {
        static constexpr BinaryOperator kOperators[] = {{"&&", Operation::kAnd}};
        return LeftToRight(kOperators, &ExpressionParser::Equality, depth);
    }
    std::optional<std::uint32_t> Equality(int depth) {
        static constexpr BinaryOperator kOperators[] = {{"==", Operation::kEqual},
                                                        {"!=", Operation::kNotEqual}};
        return LeftToRight(kOperators, &ExpressionParser::Relation, depth);
    }
    std::optional<std::uint32_t> Relation(int depth) {
        // The two-letter operators first, so that "<=" is not read as "<" and "=".
        static constexpr BinaryOperator kOperators[] = {{"<=", Operation::kLessOrEqual},
                                                        {">=", Operation::kGreaterOrEqual},
                                                        {"<", Operation::kLess},
                                                        {">", Operation::kGreater}};
        return LeftToRight(kOperators, &ExpressionParser::Sum, depth);
    }
    std::optional<std::uint32_t> Sum(int depth) {
        static constexpr BinaryOperator kOperators[] = {{"+", Operation::kAdd},
                                                        {"-", Operation::kSubtract}};
        return LeftToRight(kOperators, &ExpressionParser::Product, depth);
    }
    std::optional<std::uint32_t> Product(int depth) {
        static constexpr BinaryOperator kOperators[] = {
            {"*", Operation::kMultiply}, {"/", Operation::kDivide}, {"%", Operation::kRemainder}};
        return LeftToRight(kOperators, &ExpressionParser::Unary, depth);
    }

    // Folds a run of operators of one level to the left, so "n-1-1" is (n-1)-1; the loop does not
    // deepen the recursion, so a long chain is held back only by the step cap.
    template <std::size_t N>
    std::optional<std::uint32_t> LeftToRight(
        const BinaryOperator (&operators)[N],
        std::optional<std::uint32_t> (ExpressionParser::*operand)(int), int depth) {
        std::optional<std::uint32_t> left = (this->*operand)(depth);
        while (left) {
            const BinaryOperator* found = nullptr;
            // The first operator in table order whose token starts the text wins, which is why
            // longer tokens come first in their tables.
            for (const BinaryOperator& candidate : operators) {
                if (Peek(candidate.token)) {
                    found = &candidate;
                    break;
                }
            }
            if (found == nullptr) {
                return left;
            }
            Take(found->token);
            const std::optional<std::uint32_t> right = (this->*operand)(depth);
            if (!right) {
                return std::nullopt;
            }
            left = Add({found->operation, 0, {*left, *right, 0}});
        }
        return left;
    }

    // Only a '!', a parenthesis or a '?' branch goes one level deeper, so the depth cap limits how
    // far these nest, not how long the text is.
    std::optional<std::uint32_t> Unary(int depth) {
        if (depth > kMaximumDepth) {
            return std::nullopt;
        }
        SkipSpaces();
        // A "!" that begins "!=" is no negation; as nothing else can start an operand there, the
        // parse fails.
        if (Peek("!") && !Peek("!=")) {
            Take("!");
            const std::optional<std::uint32_t> operand = Unary(depth + 1);
            if (!operand) {
                return std::nullopt;
            }
            return Add({Operation::kNot, 0, {*operand, 0, 0}});
        }
        if (Take("(")) {
            const std::optional<std::uint32_t> inner = Choice(depth + 1);
            if (!inner || !Take(")")) {
                return std::nullopt;
            }
            return inner;
        }
        // Any 'n' is the count, whatever follows it; "n1" reads as n and a stray "1", which
        // ParseWhole then refuses.
        if (Take("n")) {
            return Add({Operation::kCount, 0, {0, 0, 0}});
        }
        if (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9') {
            std::uint64_t number = 0;
            while (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9') {
                const auto digit = static_cast<std::uint64_t>(text_[position_] - '0');
                // Refuses a number whose next digit would pass 2^64 - 1, tested before multiplying
                // so that the test itself cannot wrap.
                if (number > (UINT64_MAX - digit) / 10) {
                    return std::nullopt;
                }
                number = number * 10 + digit;
                ++position_;
            }
            return Add({Operation::kNumber, number, {0, 0, 0}});
        }
        return std::nullopt;
    }

    void SkipSpaces() {
        while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\t' ||
                                            text_[position_] == '\n' || text_[position_] == '\r')) {
            ++position_;
        }
    }
    // Skips the spaces before looking, so afterward position_ rests on the token's first
    // character.
    bool Peek(std::string_view token) {
        SkipSpaces();
        return text_.substr(position_).starts_with(token);
    }
    bool Take(std::string_view token) {
        if (!Peek(token)) {
            return false;
        }
        position_ += token.size();
        return true;
    }
    // Returns the new step's index; once the step cap is reached the parse fails, whatever depth
    // it is at.
    std::optional<std::uint32_t> Add(const Step& step) {
        if (steps_.size() == kMaximumSteps) {
            return std::nullopt;
        }
        steps_.push_back(step);
        return static_cast<std::uint32_t>(steps_.size() - 1);
    }

    std::string_view text_;
    std::size_t position_ = 0;
    std::vector<Step> steps_;
};

// The value of `name=` in a header field such as "nplurals=2; plural=n != 1;", up to its ';' or
// the end.
std::optional<std::string_view> FieldValue(std::string_view field, std::string_view name) {
    // A match counts only at the start of a word, so "plural" is not found inside "nplurals": in
    // "nplurals=2; plural=n != 1;" the match at index 1 follows an 'n' and is passed over, and the
    // one at index 12 gives "n != 1".
    std::size_t at = 0;
    while ((at = field.find(name, at)) != std::string_view::npos) {
        const bool starts_word =
            at == 0 || field[at - 1] == ' ' || field[at - 1] == ';' || field[at - 1] == '\t';
        std::size_t value = at + name.size();
        while (value < field.size() && (field[value] == ' ' || field[value] == '\t')) {
            ++value;
        }
        // Spaces and tabs may stand between the name and '='; a name followed by anything else is
        // passed over.
        if (starts_word && value < field.size() && field[value] == '=') {
            const std::size_t end = field.find(';', value + 1);
            // Without a closing ';' the length is npos, which substr takes as the rest of the
            // field; spaces around the value stay, and the parser skips them.
            return field.substr(value + 1, end == std::string_view::npos ? end : end - value - 1);
        }
        at += name.size();
    }
    return std::nullopt;
}

}  // namespace

// Steps n, 1 and n != 1: count 1 gives form 0, every other count, 0 included, gives form 1, and
// form_count_ stays 2.
PluralRule::PluralRule()
    : steps_{{Operation::kCount, 0, {0, 0, 0}},
             {Operation::kNumber, 1, {0, 0, 0}},
             {Operation::kNotEqual, 0, {0, 1, 0}}} {}

std::optional<PluralRule> PluralRule::Parse(std::string_view plural_forms) {
    const std::optional<std::string_view> form_count_text = FieldValue(plural_forms, "nplurals");
    const std::optional<std::string_view> expression = FieldValue(plural_forms, "plural");
    if (!form_count_text || !expression) {
        return std::nullopt;
    }
    ExpressionParser count_parser(*form_count_text);
    const std::optional<std::vector<Step>> count_steps = count_parser.ParseWhole();
    // nplurals must be a bare nonzero number: "nplurals=1+1" parses to three steps and is refused,
    // as is "nplurals=0".
    if (!count_steps || count_steps->size() != 1 ||
        count_steps->front().operation != Operation::kNumber || count_steps->front().number == 0) {
        return std::nullopt;
    }
    ExpressionParser parser(*expression);
    std::optional<std::vector<Step>> steps = parser.ParseWhole();
    if (!steps) {
        return std::nullopt;
    }
    PluralRule rule;
    rule.form_count_ = count_steps->front().number;
    rule.steps_ = std::move(*steps);
    return rule;
}

std::optional<std::uint64_t> PluralRule::FormFor(std::uint64_t count) const {
    // Parse and the constructor both leave at least one step, so the index of the last never
    // wraps.
    return Evaluate(static_cast<std::uint32_t>(steps_.size() - 1), count);
}

std::optional<std::uint64_t> PluralRule::Evaluate(std::uint32_t index, std::uint64_t count) const {
    const Step& step = steps_[index];
    switch (step.operation) {
        case Operation::kCount:
            return count;
        case Operation::kNumber:
            return step.number;
        case Operation::kChoice: {
            const std::optional<std::uint64_t> condition = Evaluate(step.operands[0], count);
            if (!condition) {
                return std::nullopt;
            }
            // Only the chosen branch is evaluated, so "n == 0 ? 0 : 10 / n" gives 0 for count 0
            // rather than failing on the division.
            return Evaluate(step.operands[*condition != 0 ? 1 : 2], count);
        }
        case Operation::kNot: {
            const std::optional<std::uint64_t> operand = Evaluate(step.operands[0], count);
            if (!operand) {
                return std::nullopt;
            }
            return *operand == 0 ? 1 : 0;
        }
        case Operation::kAnd:
        case Operation::kOr: {
            // Both short-circuit, as in C.
            const std::optional<std::uint64_t> left = Evaluate(step.operands[0], count);
            if (!left) {
                return std::nullopt;
            }
            // For && a zero left decides at 0, for || a nonzero left decides at 1; otherwise the
            // right operand alone decides, reduced to 0 or 1.
            if ((*left != 0) == (step.operation == Operation::kOr)) {
                return step.operation == Operation::kOr ? 1 : 0;
            }
            const std::optional<std::uint64_t> right = Evaluate(step.operands[1], count);
            if (!right) {
                return std::nullopt;
            }
            return *right != 0 ? 1 : 0;
        }
        default:
            break;
    }
    // Every remaining operation evaluates both operands first, and a failure in either, such as a
    // division by zero deep inside, leaves the whole rule without an answer.
    const std::optional<std::uint64_t> left = Evaluate(step.operands[0], count);
    const std::optional<std::uint64_t> right = Evaluate(step.operands[1], count);
    if (!left || !right) {
        return std::nullopt;
    }
    switch (step.operation) {
        case Operation::kMultiply:
            // Multiplication, addition and subtraction wrap modulo 2^64: "n - 1" for count 0 gives
            // 18446744073709551615.
            return *left * *right;
        case Operation::kDivide:
            return *right == 0 ? std::nullopt : std::optional<std::uint64_t>(*left / *right);
        case Operation::kRemainder:
            return *right == 0 ? std::nullopt : std::optional<std::uint64_t>(*left % *right);
        case Operation::kAdd:
            return *left + *right;
        case Operation::kSubtract:
            return *left - *right;
        case Operation::kLess:
            return *left < *right ? 1 : 0;
        case Operation::kGreater:
            return *left > *right ? 1 : 0;
        case Operation::kLessOrEqual:
            return *left <= *right ? 1 : 0;
        case Operation::kGreaterOrEqual:
            return *left >= *right ? 1 : 0;
        case Operation::kEqual:
            return *left == *right ? 1 : 0;
        case Operation::kNotEqual:
            return *left != *right ? 1 : 0;
        default:
            return std::nullopt;
    }
}

}  // namespace translations
