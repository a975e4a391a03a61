#include "platform/posix/pkexec_move.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>

#include "platform/file_mover.h"
#include "platform/file_system.h"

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
                                           const std::string& destination) {
    return {"/usr/bin/pkexec", SaveHelperPath(), PathFromRoot(source), PathFromRoot(destination)};
}

std::string SaveHelperPath() { return SYSEDITOR_SAVE_HELPER; }

int RunProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        return -1;
    }
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool CanMoveWithElevation(const std::string& destination) {
    return std::filesystem::path(destination).filename() == kHelperFileName;
}

// polkit's agent places its dialog itself.
void SetMoverOwnerWindow(WindowHandle) {}

bool SystemMoveFile(const std::string& source, const std::string& destination) {
    return RunProgram(PkexecMoveCommand(source, destination)) == 0;
}

}  // namespace platform
