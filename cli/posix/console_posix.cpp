#include <unistd.h>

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

platform::ErrorCode ReadStandardInput(std::string& bytes, bool /*is_text*/) {
    bytes.clear();
    return platform::posix::ReadToEnd(STDIN_FILENO, [&bytes](std::string_view chunk) {
        bytes.append(chunk);
        return 0;
    });
}

}  // namespace cli
