/*
 * Loops write and read on one descriptor until all bytes are written or the end is reached,
 * retrying calls a signal interrupted.
 */
#include "platform/posix/descriptor_io.h"

#include <unistd.h>

#include <cerrno>

namespace platform::posix {

int WriteAll(int fd, const void* data, std::size_t size) {
    const char* rest = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t count = write(fd, rest, size);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // Without this, a zero count would repeat the same write forever.
        if (count == 0) {
            return ENOSPC;
        }
        // A short write moves past what was taken: 100 bytes with 60 written leave 40 for the next
        // call.
        rest += count;
        size -= static_cast<std::size_t>(count);
    }
    return 0;
}

int ReadToEnd(int fd, const std::function<int(std::string_view chunk)>& take) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (count == 0) {
            return 0;
        }
        // The chunk views the stack buffer, which the next read overwrites, so `take` must copy
        // anything it keeps.
        if (const int error = take(std::string_view(buffer, static_cast<std::size_t>(count)))) {
            return error;
        }
    }
}

}  // namespace platform::posix
