#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace translations {

// Which of a language's plural forms a count takes, as a catalogue's header states it in C:
// "nplurals=3; plural=n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ?
// 1 : 2;". Counts are reckoned in unsigned 64-bit arithmetic as gettext reckons them.
class PluralRule {
public:
    // English's rule: one form for 1, another for every other count.
    PluralRule();
    // The rule of a header's Plural-Forms value; nothing if it is not one.
    static std::optional<PluralRule> Parse(std::string_view plural_forms);

    std::uint64_t FormCount() const { return form_count_; }
    // The form for `count`; nothing where the rule cannot say (a division by zero).
    std::optional<std::uint64_t> FormFor(std::uint64_t count) const;

    enum class Operation : std::uint8_t {
        kCount,
        kNumber,
        kNot,
        kMultiply,
        kDivide,
        kRemainder,
        kAdd,
        kSubtract,
        kLess,
        kGreater,
        kLessOrEqual,
        kGreaterOrEqual,
        kEqual,
        kNotEqual,
        kAnd,
        kOr,
        kChoice,
    };
    // One step of the expression; its operands are earlier steps, by index.
    struct Step {
        Operation operation;
        std::uint64_t number = 0;
        std::uint32_t operands[3] = {0, 0, 0};
    };

private:
    std::optional<std::uint64_t> Evaluate(std::uint32_t step, std::uint64_t count) const;

    std::uint64_t form_count_ = 2;
    // The expression's last step is its value.
    std::vector<Step> steps_;
};

}  // namespace translations
