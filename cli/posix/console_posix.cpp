/*
 * Standard streams as plain descriptors: bytes pass unchanged, and lines end in "\n".
 */
#include <unistd.h>

#include <cerrno>

#include "cli/console.h"
#include "platform/posix/descriptor_io.h"

namespace cli {

std::string_view LineBreak() { return "\n"; }

platform::ErrorCode WriteStandardOutput(std::string_view bytes, bool /*is_text*/) {
    return platform::posix::WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

void WriteStandardError(std::string_view text) {
    platform::posix::WriteAll(STDERR_FILENO, text.data(), text.size());
}

platform::ErrorCode ReadStandardInput(std::string& bytes, bool /*is_text*/, std::size_t limit) {
    bytes.clear();
    const int error = platform::posix::ReadToEnd(STDIN_FILENO, [&](std::string_view chunk) {
        // With limit 10 and 8 held, 3 bytes of the next chunk are kept, then EFBIG.
        bytes.append(chunk.substr(0, limit + 1 - bytes.size()));
        return bytes.size() > limit ? EFBIG : 0;
    });
    // Over the limit, size tells it, not an error.
    return bytes.size() > limit ? 0 : error;
}

}  // namespace cli
