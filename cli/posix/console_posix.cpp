#include <unistd.h>

#include <cerrno>

#include "cli/console.h"

namespace cli {
namespace {

platform::ErrorCode WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(descriptor, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

}  // namespace

std::string_view LineBreak() { return "\n"; }

platform::ErrorCode WriteStandardOutput(std::string_view bytes, bool /*is_text*/) {
    return WriteAll(STDOUT_FILENO, bytes);
}

void WriteStandardError(std::string_view text) { WriteAll(STDERR_FILENO, text); }

platform::ErrorCode ReadStandardInput(std::string& bytes, bool /*is_text*/) {
    bytes.clear();
    char chunk[1 << 16];
    for (;;) {
        const ssize_t count = read(STDIN_FILENO, chunk, sizeof(chunk));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (count == 0) {
            return 0;
        }
        bytes.append(chunk, static_cast<std::size_t>(count));
    }
}

}  // namespace cli
