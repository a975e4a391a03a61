#pragma once

#include <string>
#include <vector>

namespace platform {

// The command that puts `source` in the place of `destination` as the administrator, through our
// save helper, after polkit has asked for the password. Every path is an argument of its own and
// made absolute, so no path can change what runs.
std::vector<std::string> PkexecMoveCommand(const std::string& source,
                                           const std::string& destination);

// The one name of file that the save helper replaces.
inline constexpr const char* kHelperFileName = "system.cfg";

// The save helper's installed path.
std::string SaveHelperPath();

// pkexec's exit status when the user dismissed the authentication dialog or was refused.
inline constexpr int kPkexecNotAuthorized = 126;

// Runs the program named by an absolute path in argv[0] and waits for it; returns its exit status,
// or -1 when it could not be started or did not exit normally.
int RunProgram(const std::vector<std::string>& argv);

}  // namespace platform
