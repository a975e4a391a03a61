#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

// Whole reads and writes on an open descriptor, going on after interruptions and short counts.
// Plain POSIX, shared with the administrator's save helper and the command-line program.
namespace platform::posix {

// Writes all `size` bytes. 0, or the errno of the failure (ENOSPC when the system takes nothing).
int WriteAll(int fd, const void* data, std::size_t size);

// Reads `fd` to its end, handing each chunk as it comes to `take`, which returns 0 to go on or an
// errno to stop with. 0 at the end, or the errno of the failure.
int ReadToEnd(int fd, const std::function<int(std::string_view chunk)>& take);

}  // namespace platform::posix
