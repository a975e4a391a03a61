/*
 * Starts a program with posix_spawn, giving it an environment of the caller's choosing, and
 * reports how it ended.
 */
#include "support/run_program.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

namespace test_support {
namespace {

// The pointers point into `texts`, so they are valid only while those strings live. The trailing
// null ends the array, as exec-style calls expect.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) {
        pointers.push_back(const_cast<char*>(text.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

int RunWithEnvironment(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<char*> arguments = Pointers(argv);
    std::vector<char*> environment = Pointers(env);
    pid_t child = 0;
    if (argv.empty() || posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(),
                                    environment.data()) != 0) {
        return -1;
    }
    int status = 0;
    // A wait interrupted by a signal is tried again; any other failure gives -1.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace test_support
