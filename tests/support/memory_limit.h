#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace test_support {

// Lets this process take only `room` more bytes of address space than it has now, so that a read
// larger than that runs out of memory. For a child process of the test's own: it never ends.
inline void LeaveRoomForOnly(std::size_t room) {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    std::ifstream status("/proc/self/statm");
    std::size_t pages = 0;
    status >> pages;
    limit.rlim_cur = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + room;
    setrlimit(RLIMIT_AS, &limit);
}

}  // namespace test_support
