#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace test_support {

inline constexpr uid_t kUnprivilegedUser = 65534;   // nobody
inline constexpr gid_t kUnprivilegedGroup = 65534;  // nogroup

// Runs `body` in a child process that, when the tests run as root, first gives up root's rights,
// so that file permissions hold as they do for a player. Returns what `body` returned, or a
// description of how the child failed. Expectations are checked by the caller on that text.
std::string RunUnprivileged(const std::function<std::string()>& body);

}  // namespace test_support
