#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/reporting.h"
#include "platform/code_page.h"

// What the user asked syscfg to do.
namespace cli {

enum class Command { Help, Version, Show, Decode, Encode, Edit, Get, Set };

struct Request {
    Command command = Command::Help;
    std::string file = {};
    // get: the key; set: the KEY=VALUE assignments.
    std::vector<std::string> operands = {};
    bool raw = false;
    bool add = false;
    // set, encode, edit: characters that the code page stores only as their twins are stored as
    // the twins, not refused.
    bool replace_twins = false;
    // The file's code page: the locale's unless --code-page names another.
    platform::CodePage code_page;
};

// `arguments` leaves out the program's name; `locale_code_page` is the code page of the user's
// locale (the system's on Windows). nullopt, with `problem` saying what is wrong, for wrong usage.
std::optional<Request> ParseCommandLine(const std::vector<std::string>& arguments,
                                        platform::CodePage locale_code_page, UsageProblem& problem);

}  // namespace cli
