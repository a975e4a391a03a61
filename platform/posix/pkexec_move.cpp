#include "platform/posix/pkexec_move.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/file_mover.h"
#include "platform/file_system.h"
#include "platform/save_helper_protocol.h"

extern char** environ;

namespace platform {
namespace {

// The password prompt shows these paths and the helper takes them as they stand: each is the
// file's real path, every link resolved. A file that is gone keeps its path with only the current
// folder put in front, nothing taken out (".." after a linked folder means the link's parent to
// the kernel, so folding it away by the text would name another file); the helper refuses it.
std::string PathFromRoot(const std::string& path) {
    if (const std::string real = ResolveLinks(path); real != path || real.starts_with('/')) {
        return real;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

}  // namespace

std::vector<std::string> PkexecMoveCommand(const std::string& source,
                                           const std::string& destination,
                                           const ReplacedFile& expected, RightsPrompt prompt) {
    std::vector<std::string> command{"/usr/bin/pkexec"};
    if (prompt == RightsPrompt::DesktopOnly) {
        command.emplace_back("--disable-internal-agent");
    }
    command.insert(command.end(), {SaveHelperPath(), PathFromRoot(source),
                                   PathFromRoot(destination), ExpectedFileArgument(expected)});
    return command;
}

std::string SaveHelperPath() { return SYSEDITOR_SAVE_HELPER; }

ProgramOutcome RunProgramReadingErrors(const std::vector<std::string>& argv) {
    ProgramOutcome outcome;
    if (argv.empty()) {
        return outcome;
    }
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
        return outcome;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    if (spawned != 0) {
        close(pipe_ends[0]);
        return outcome;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(pipe_ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        outcome.error_output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipe_ends[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return outcome;
        }
    }
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

bool ReportsNoAgent(const ProgramOutcome& pkexec) {
    return pkexec.status == kPkexecFailed &&
           (pkexec.error_output.find(kPkexecNoAgentReport) != std::string::npos ||
            pkexec.error_output.find(kPkexecNoTextAgentReport) != std::string::npos);
}

MoveOutcome RunPkexecMove(const std::vector<std::string>& command) {
    ProgramOutcome pkexec = RunProgramReadingErrors(command);
    MoveResult result = MoveResult::NotMoved;
    if (ReportsNoAgent(pkexec)) {
        result = MoveResult::NoAuthenticationAgent;
    } else {
        // pkexec passes the helper's status on; its own (126, 127) mean nothing was moved.
        result = MoveResultOfHelperStatus(pkexec.status);
    }
    return {result, std::move(pkexec.error_output)};
}

bool CanMoveWithElevation(const std::string& destination) {
    return std::filesystem::path(destination).filename() == kHelperFileName;
}

// polkit's agent places its dialog itself: no window owns it.
FileMover SystemReplacingMove(RightsPrompt prompt, WindowHandle) {
    if (SaveHelperPath().empty()) {
        return {};
    }
    return [prompt](const std::string& source, const std::string& destination,
                    const ReplacedFile& expected) {
        return RunPkexecMove(PkexecMoveCommand(source, destination, expected, prompt));
    };
}

}  // namespace platform
