#include "support/mounts.h"

#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace test_support {
namespace {

void EnterPrivateMountNamespace() {
    static const bool entered = [] {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            throw std::runtime_error(
                std::string("no private mount namespace (the test needs root): ") +
                std::strerror(errno));
        }
        return true;
    }();
    static_cast<void>(entered);
}

std::vector<char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) {
        pointers.push_back(const_cast<char*>(text.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

Tmpfs::Tmpfs(const std::string& mount_point, const std::string& options) : path_(mount_point) {
    EnterPrivateMountNamespace();
    mkdir(path_.c_str(), 0755);
    if (mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        throw std::runtime_error("cannot mount a tmpfs on " + path_ + ": " + std::strerror(errno));
    }
}

Tmpfs::~Tmpfs() { umount2(path_.c_str(), MNT_DETACH); }

int RunWithEnvironment(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<char*> arguments = Pointers(argv);
    std::vector<char*> environment = Pointers(env);
    pid_t child = 0;
    if (argv.empty() || posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(),
                                    environment.data()) != 0) {
        return -1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace test_support
