#pragma once

#include <string>
#include <vector>

namespace test_support {

// Runs the program at the absolute path argv[0] with exactly the environment given (entries
// "NAME=value") and waits for it: its exit status, 128 + the signal that ended it, or -1 when it
// could not be started.
int RunWithEnvironment(const std::vector<std::string>& argv, const std::vector<std::string>& env);

}  // namespace test_support
