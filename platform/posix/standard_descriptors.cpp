#include "platform/posix/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform::posix {

bool OpenNullOnClosedStandardDescriptors() {
    for (int standard = STDIN_FILENO; standard <= STDERR_FILENO; ++standard) {
        if (fcntl(standard, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // The lowest free number is the one closed, as those below it are open by now.
        const int null = open("/dev/null", O_RDWR);
        if (null != standard) {
            if (null >= 0) {
                close(null);
            }
            return false;
        }
    }
    return true;
}

}  // namespace platform::posix
