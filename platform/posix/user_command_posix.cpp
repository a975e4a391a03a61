#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/user_command.h"

extern char** environ;

namespace platform {
namespace {

// As git reads $EDITOR: a plain program name is run directly, anything a shell would interpret
// goes through one, with the argument handed over as "$1" rather than pasted into the text.
bool NeedsShell(std::string_view command) {
    return command.find_first_of("|&;<>()$`\\\"' \t\n*?[#~=%") != std::string_view::npos;
}

// Ignores the interrupting keys while the editor owns the terminal, as a shell does for the
// program in front; the editor itself gets them with their default handling.
class KeysGoToChild {
public:
    KeysGoToChild() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGINT, &ignore, &interrupt_);
        sigaction(SIGQUIT, &ignore, &quit_);
    }
    ~KeysGoToChild() {
        sigaction(SIGINT, &interrupt_, nullptr);
        sigaction(SIGQUIT, &quit_, nullptr);
    }
    KeysGoToChild(const KeysGoToChild&) = delete;
    KeysGoToChild& operator=(const KeysGoToChild&) = delete;

private:
    struct sigaction interrupt_ {};
    struct sigaction quit_ {};
};

// The command that runs now, and a request to end that came before it started.
volatile sig_atomic_t running_command = 0;
volatile sig_atomic_t pending_end = 0;

void PassEndOn(int signal_number) {
    if (running_command > 0) {
        kill(static_cast<pid_t>(running_command), signal_number);
    } else {
        pending_end = signal_number;
    }
}

// A request to end (SIGTERM, or SIGHUP when the terminal goes) is passed on to the command, so
// that the caller sees it end, as after the interrupting keys, and can say what became of the
// user's work before it ends itself.
class EndRequestsGoToChild {
public:
    EndRequestsGoToChild() {
        struct sigaction pass_on {};
        pass_on.sa_handler = PassEndOn;
        sigemptyset(&pass_on.sa_mask);
        sigaction(SIGTERM, &pass_on, &terminate_);
        sigaction(SIGHUP, &pass_on, &hang_up_);
    }
    ~EndRequestsGoToChild() {
        running_command = 0;
        pending_end = 0;
        sigaction(SIGTERM, &terminate_, nullptr);
        sigaction(SIGHUP, &hang_up_, nullptr);
    }
    EndRequestsGoToChild(const EndRequestsGoToChild&) = delete;
    EndRequestsGoToChild& operator=(const EndRequestsGoToChild&) = delete;

    void Started(pid_t child) {
        running_command = child;
        if (pending_end != 0) {
            kill(child, pending_end);
        }
    }

private:
    struct sigaction terminate_ {};
    struct sigaction hang_up_ {};
};

}  // namespace

std::optional<std::string> EnvironmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

std::string DefaultTextEditor() { return "vi"; }

CommandOutcome RunUserCommand(const std::string& command, const std::string& argument) {
    std::vector<std::string> words;
    if (NeedsShell(command)) {
        words = {"/bin/sh", "-c", command + " \"$@\"", command, argument};
    } else {
        words = {command, argument};
    }
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    CommandOutcome outcome;
    KeysGoToChild keys;
    EndRequestsGoToChild end_requests;
    pid_t child = 0;
    outcome.start_error = posix_spawnp(&child, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (outcome.start_error != 0) {
        return outcome;
    }
    end_requests.Started(child);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            outcome.start_error = errno;
            return outcome;
        }
    }
    if (WIFEXITED(status)) {
        outcome.succeeded = WEXITSTATUS(status) == 0;
        outcome.exit_status = static_cast<unsigned long>(WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
        outcome.end_signal = WTERMSIG(status);
    }
    return outcome;
}

}  // namespace platform
