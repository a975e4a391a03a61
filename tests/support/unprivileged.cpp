/*
 * Runs a function in a forked child that first drops root's rights, and carries the function's
 * text back to the parent over a pipe. The parent reads until every write end is closed and then
 * waits for the child. An abnormal or non-zero exit puts a failure note before whatever text was
 * collected.
 */
#include "support/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace test_support {
namespace {

void WriteAll(int fd, const std::string& text) {
    std::string::size_type written = 0;
    while (written < text.size()) {
        const ssize_t count = write(fd, text.data() + written, text.size() - written);
        if (count <= 0) {
            return;
        }
        written += static_cast<std::string::size_type>(count);
    }
}

// Supplementary groups are cleared and the group is set before the user, because after setuid the
// process may no longer change its groups.
[[noreturn]] void RunChild(int fd, const std::function<std::string()>& body) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedGroup) != 0 ||
                           setuid(kUnprivilegedUser) != 0)) {
        WriteAll(fd, "child could not drop root's rights");
        _exit(1);
    }
    try {
        WriteAll(fd, body());
    } catch (const std::exception& error) {
        WriteAll(fd, std::string("exception: ") + error.what());
    }
    // _exit skips the atexit handlers and static destructors that the child shares with the test
    // program it was forked from.
    _exit(0);
}

}  // namespace

std::string RunUnprivileged(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) {
        return "pipe failed";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        RunChild(fds[1], body);
    }
    // Unless the parent closes its own write end, its read never sees the end of the pipe.
    close(fds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t count; (count = read(fds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::string::size_type>(count));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "child failed: " + output;
    }
    return output;
}

}  // namespace test_support
