// Prints the file at the path given as a save that read it now would hand it to
// syseditor-replace.exe: the helper's last argument, for tests that run the helper themselves.
//   expected_file_argument.exe PATH
#include <cstdio>
#include <string>

#include "platform/file_system.h"
#include "platform/save_helper_protocol.h"
#include "platform/sha256.h"

int main(int argc, char** argv) {
    platform::ExclusiveFile file;
    platform::FileIdentity identity;
    platform::Bytes bytes;
    if (argc != 2 ||
        platform::ExclusiveFile::Open(argv[1], platform::FileAccess::Read,
                                      platform::FileCreation::OpenExisting, file) != 0 ||
        file.ReadAll(bytes) != 0 || file.Identify(identity) != 0) {
        return 1;
    }
    const std::string argument =
        platform::ExpectedFileArgument({identity, platform::Sha256Hex(bytes.data(), bytes.size())});
    std::printf("%s\n", argument.c_str());
    return 0;
}
