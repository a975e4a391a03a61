#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "config/line_list.h"
#include "config/path_parts.h"
#include "platform/code_page.h"
#include "platform/error.h"

// Reading the config file into a line list and writing a line list back in the stored form:
// straight into the file when its folder lets us create files, otherwise through the user's
// temporary folder and a move that may ask the user for more rights. Failures are reported to the
// user through platform::ShowMessage before these return. Text and bytes convert through the code
// page given, the config file's own (platform::AnsiCodePage) unless another is named.
namespace config {

// Full path of the config file (UTF-8). The editor window sets it on Load; the store only reads it.
inline std::string ConfigPath;

// The config file exists but cannot be read; what() is "Cannot open file "<path>". <reason>".
class ConfigReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces the list's content with the file's lines. False, after telling the user, when the file
// or its folder is missing (the list is left alone); throws ConfigReadError when it can't be read,
// memory for it running out included.
bool ReadConfig(LineList& lines);

// The same; `cut_line` is the number, counted from 1, of the line in which a NUL byte ended the
// file's text early (everything from it on is not in the list), and empty when no NUL did.
bool ReadConfig(LineList& lines, std::optional<std::size_t>& cut_line,
                platform::CodePage code_page = platform::AnsiCodePage());

// True when the file now holds the list's lines; false after any failure, already reported.
bool WriteConfig(const LineList& lines, platform::CodePage code_page = platform::AnsiCodePage());

// True when the path's folder part is an existing folder and the path an existing file.
bool ConfigFileExists(const std::string& path);

// True when a file of our own can be created in the config file's folder and closed again.
bool CanWriteConfigFolder();

// The user's temporary folder. On failure `folder` holds the folder that was refused.
platform::ErrorCode GetTempFolder(std::string& folder);

// Moves the file, letting the system ask the user for the rights it needs; true once the source
// is gone and the move was neither refused nor cancelled.
bool ShellMoveFile(const std::string& source, const std::string& destination);

// The system's description of an error without the trailing blanks, control characters and full
// stops that would clash with the sentence around it.
std::string TrimErrorText(std::string text);

}  // namespace config
