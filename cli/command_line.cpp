/*
 * Turns the argument list into a Request in two passes. The first sorts each argument into an
 * option, which sets a Request field at once, or a word. The words are then matched against
 * kForms, whose row for the command fixes how many operands may follow FILE and whether --raw and
 * --add go with it. The first problem found fills the caller's `problem` and returns nullopt,
 * while --help and --version return at once.
 */
#include "cli/command_line.h"

#include <array>
#include <charconv>
#include <iterator>
#include <string_view>

namespace cli {
namespace {

// One row of kForms: the typed command name, the operand bounds counted after FILE, the options it
// accepts, and the operand text shown in a wrong-count message.
struct CommandForm {
    std::string_view name;
    Command command;
    std::size_t least_operands;  // after FILE
    std::size_t most_operands;
    bool takes_raw;
    bool takes_add;
    std::string_view operand_names;
};

// The largest size_t; as most_operands it means no upper bound, so the upper count check is
// skipped for it.
constexpr std::size_t kAny = static_cast<std::size_t>(-1);

constexpr std::array<CommandForm, 6> kForms{{
    {"show", Command::Show, 0, 0, true, false, "FILE"},
    {"decode", Command::Decode, 0, 0, true, false, "FILE"},
    {"encode", Command::Encode, 0, 0, true, false, "FILE"},
    {"edit", Command::Edit, 0, 0, false, false, "FILE"},
    {"get", Command::Get, 1, 1, true, false, "FILE KEY"},
    {"set", Command::Set, 1, kAny, false, true, "FILE KEY=VALUE..."},
}};

// A lone "-" has size 1 and so counts as a word, not an option.
bool IsOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

constexpr std::string_view kCodePageOption = "--code-page";
constexpr std::string_view kReplaceTwinsOption = "--replace-twins";

// `number` as --code-page's value: a Windows code-page number that the platform converts.
std::optional<platform::CodePage> CodePageOption(const std::string& number) {
    unsigned value = 0;
    const char* end = number.data() + number.size();
    // Only a whole decimal number is taken: stop == end refuses "932x", while an empty string, a
    // sign or a value beyond unsigned's range leaves an error.
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    if (error == std::errc() && stop == end) {
        return platform::CodePageOfNumber(value);
    }
    return std::nullopt;
}

std::optional<UsageProblem> CheckKeys(const CommandForm& form,
                                      const std::vector<std::string>& operands) {
    for (const std::string& operand : operands) {
        const std::size_t equals = operand.find('=');
        // get refuses an empty key or one holding '='; set needs an '=' after at least one
        // character, so "=x" fails but "k=" (an empty value) passes.
        if (form.command == Command::Get && (operand.empty() || equals != std::string::npos)) {
            return UsageProblem{UsageProblem::Kind::NotAKey, operand};
        }
        if (form.command == Command::Set && (equals == std::string::npos || equals == 0)) {
            return UsageProblem{UsageProblem::Kind::NotAnAssignment, operand};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Request> ParseCommandLine(const std::vector<std::string>& arguments,
                                        platform::CodePage locale_code_page,
                                        UsageProblem& problem) {
    Request request{.code_page = locale_code_page};
    std::vector<std::string> words;
    bool options_ended = false;
    // An iterator, not a range loop, so that --code-page can take the next argument as its number.
    for (auto each = arguments.begin(); each != arguments.end(); ++each) {
        const std::string& argument = *each;
        // Options may come before or after the command; once "--" is seen, even "--help" is a
        // word.
        if (options_ended || !IsOption(argument)) {
            words.push_back(argument);
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "--help" || argument == "-h") {
            request.command = Command::Help;
            return request;
        } else if (argument == "--version") {
            request.command = Command::Version;
            return request;
        } else if (argument == "--raw") {
            request.raw = true;
        } else if (argument == "--add") {
            request.add = true;
        } else if (argument == kReplaceTwinsOption) {
            request.replace_twins = true;
        } else if (argument == kCodePageOption || argument.starts_with("--code-page=")) {
            std::string number;
            if (argument != kCodePageOption) {
                // "--code-page=932" keeps what follows the '=', "932"; "--code-page=" gives an
                // empty number, reported as an unknown code page.
                number = argument.substr(kCodePageOption.size() + 1);
            } else if (std::next(each) != arguments.end()) {
                // The next argument is taken as the number even when it starts with '-'.
                number = *++each;
            } else {
                problem = {UsageProblem::Kind::CodePageWithoutNumber};
                return std::nullopt;
            }
            const std::optional<platform::CodePage> code_page = CodePageOption(number);
            if (!code_page) {
                problem = {UsageProblem::Kind::UnknownCodePage, number};
                return std::nullopt;
            }
            // A later --code-page replaces an earlier one.
            request.code_page = *code_page;
        } else {
            problem = {UsageProblem::Kind::UnknownOption, argument};
            return std::nullopt;
        }
    }
    if (words.empty()) {
        problem = {UsageProblem::Kind::NoCommand};
        return std::nullopt;
    }
    const CommandForm* form = nullptr;
    for (const CommandForm& candidate : kForms) {
        if (candidate.name == words[0]) {
            form = &candidate;
        }
    }
    if (form == nullptr) {
        problem = {UsageProblem::Kind::UnknownCommand, words[0]};
        return std::nullopt;
    }
    const std::string name(form->name);
    // words[0] is the command and words[1] is FILE, so get needs exactly 3 words and set at least
    // 3.
    if (words.size() < 2 + form->least_operands ||
        (form->most_operands != kAny && words.size() > 2 + form->most_operands)) {
        problem = {UsageProblem::Kind::WrongOperandCount, name, std::string(form->operand_names)};
        return std::nullopt;
    }
    if ((request.raw && !form->takes_raw) || (request.add && !form->takes_add)) {
        // When both --raw and --add are wrong for the command, --raw is the one reported.
        problem = {UsageProblem::Kind::OptionNotForCommand,
                   request.raw && !form->takes_raw ? "--raw" : "--add", name};
        return std::nullopt;
    }
    if (request.replace_twins && form->command != Command::Set &&
        form->command != Command::Encode && form->command != Command::Edit) {
        problem = {UsageProblem::Kind::OptionNotForCommand, std::string(kReplaceTwinsOption), name};
        return std::nullopt;
    }
    request.command = form->command;
    request.file = words[1];
    request.operands.assign(words.begin() + 2, words.end());
    if (const std::optional<UsageProblem> key_problem = CheckKeys(*form, request.operands)) {
        problem = *key_problem;
        return std::nullopt;
    }
    return request;
}

}  // namespace cli
