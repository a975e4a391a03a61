#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_mover.h"

namespace platform {

// The command that puts `source` in the place of `destination` as the administrator, through our
// save helper (its arguments as save_helper_protocol.h has them), after polkit has asked for the
// password, provided `destination` still is `expected`. Every path is an argument of its own and
// made absolute, so no path can change what runs. Only the desktop's polkit agent asks for the
// password unless `prompt` lets pkexec fall back to its own text agent in the terminal.
std::vector<std::string> PkexecMoveCommand(const std::string& source,
                                           const std::string& destination,
                                           const ReplacedFile& expected, RightsPrompt prompt);

// The save helper's installed path; empty in the portable download, which has none.
std::string SaveHelperPath();

// pkexec's exit status when the user dismissed the authentication dialog or was refused.
inline constexpr int kPkexecNotAuthorized = 126;

// A program's exit status, -1 when it could not be started or did not exit normally, and what it
// wrote to its standard error.
struct ProgramOutcome {
    int status = -1;
    std::string error_output;
};

// Runs the program named by an absolute path in argv[0] and waits for it, reading its standard
// error instead of passing it on to ours.
ProgramOutcome RunProgramReadingErrors(const std::vector<std::string>& argv);

// pkexec's exit status and words when no polkit agent runs in the session to ask for the password
// (a bare window manager, a session without a desktop): the first when it may not ask in the
// terminal, or its own text agent failed there too; the second when it may, but has no terminal.
inline constexpr int kPkexecFailed = 127;
inline constexpr std::string_view kPkexecNoAgentReport = "No authentication agent found";
inline constexpr std::string_view kPkexecNoTextAgentReport =
    "Error creating textual authentication agent";
bool ReportsNoAgent(const ProgramOutcome& pkexec);

// Runs the move command (PkexecMoveCommand's); NoAuthenticationAgent when pkexec found no agent.
// What pkexec said comes back with the result.
MoveOutcome RunPkexecMove(const std::vector<std::string>& command);

}  // namespace platform
