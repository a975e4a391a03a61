#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

// What a save tells the administrator's save helper and what the helper answers, the same on
// Linux (syseditor-save-helper, run through pkexec) and on Windows (syseditor-replace.exe, started
// with the rights Windows asks for). The helper is run as
//
//   HELPER NEW-FILE CONFIG-FILE VOLUME:INDEX:SHA256
//
// and replaces CONFIG-FILE with NEW-FILE only while CONFIG-FILE still is the expected file, the
// last argument: the file the caller read and the SHA-256 of the bytes it read there. Plain C++,
// shared by the callers and both helpers.
namespace platform {

// The file that a move is to replace, as the one who moves last read it: which file it was and the
// SHA-256 of its bytes (Sha256Hex). The move takes place only while the destination still is that
// file with those bytes, so that nobody's change made meanwhile is lost.
struct ReplacedFile {
    FileIdentity file;
    std::string sha256;
};

// The helper's arguments by their place in its argv, and their count with the program's name.
inline constexpr int kHelperNewFileArgument = 1;
inline constexpr int kHelperConfigFileArgument = 2;
inline constexpr int kHelperExpectedFileArgument = 3;
inline constexpr int kHelperArgumentCount = 4;

// The helper's exit statuses. Whatever the status but kHelperReplaced, the config file is as it
// was.
inline constexpr int kHelperReplaced = 0;
// A step of the replacement failed (a file that cannot be opened or written, a full drive, a lock
// held too long).
inline constexpr int kHelperFailed = 1;
// The request is none the helper carries out, whatever is tried again: wrong arguments, a file of
// another name, a path through a link, a file over the ceiling, a file out of the caller's reach.
inline constexpr int kHelperRefused = 2;
// The config file is another file now, or holds other bytes than the caller read: the caller
// reads it again.
inline constexpr int kHelperFoundFileChanged = 3;

// The one name of file the helpers replace: a config editor's helper has no business with any
// other. Windows compares it without regard to the letters' case, as its file names are.
inline constexpr std::string_view kHelperFileName = "system.cfg";

// The most bytes a config file may hold, for every reader and writer of one: a real system.cfg
// holds a few kilobytes, and anything this large is no config file.
inline constexpr std::uint64_t kMaxConfigBytes = 64 * 1024 * 1024;

// The expected file as the helper's last argument ...
std::string ExpectedFileArgument(const ReplacedFile& expected);

// ... and back: decimal numbers without sign or blank, and 64 lower-case hexadecimal digits;
// empty for any other text.
std::optional<ReplacedFile> ParseExpectedFileArgument(std::string_view argument);

}  // namespace platform
