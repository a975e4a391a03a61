#pragma once

#include <optional>
#include <string>

#include "platform/error.h"

// Starting a program the user has named in their own settings, such as their text editor.
namespace platform {

// An environment variable's value as UTF-8; nullopt when it is unset.
std::optional<std::string> EnvironmentVariable(const char* name);

// The system's own text editor, for users who have not named one.
std::string DefaultTextEditor();

struct CommandOutcome {
    ErrorCode start_error = 0;  // the command could not be started at all
    bool succeeded = false;     // it ran and ended with exit status 0
    // How it ended otherwise: its exit status, or the signal that ended it (0 when none did).
    unsigned long exit_status = 0;
    int end_signal = 0;
};

// Runs `command`, the user's own command line, with `argument` as one more argument, and waits
// until it ends. The command is read as the system's shell reads a command line; `argument`
// never becomes part of that text, so no character in it can change what runs. Interrupting
// keys reach the command, not the caller, while it runs; where the system has them, requests to
// end (SIGTERM, SIGHUP) that reach the caller meanwhile are passed on to the command, and the
// caller goes on once it has ended.
CommandOutcome RunUserCommand(const std::string& command, const std::string& argument);

}  // namespace platform
