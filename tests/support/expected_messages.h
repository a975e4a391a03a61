/*
 * The exact texts the user is shown, kept as constants so each test compares the code's output
 * against them word for word. One function builds the message for a path that is not a file.
 */
#pragma once

#include <string>

// What the user is told, word for word, as the tests expect to see it.
namespace test_support::expected {

inline const std::string kNotFoundOnLoad =
    "system.cfg file not found, make sure Kelvra path is correctly set";
inline const std::string kReadFailed = "Error while reading the config file.";
// The line break inside this message is "\r\n", so a test matching it must expect both bytes.
inline const std::string kClientRunning =
    "Warning: Kelvra client is running\r\nChanges won't take effect if you don't close the game "
    "before editing.";
inline const std::string kNotFoundOnSave = "Error, system.cfg file not found.";
// Ends in "Err = " with its trailing space; anything after that is not part of this constant.
inline const std::string kNoWriteAccess =
    "Can't get write access to system.cfg file. Try running Dovan as admin. Err = ";
inline const std::string kNoDirectAccess =
    "Can't get direct write access to Kelvra folder.\r\nPlease confirm you want to overwrite in "
    "the following step";
inline const std::string kCannotContinue = "Fatal error, cannot conitnue: ";
inline const std::string kMoveFailed = "Fatal error, movefile failed or was cancelled";
inline const std::string kSaved = "File saved.";
inline const std::string kEditFailed = "Edit failed.";
inline const std::string kSeveralFilesHanded =
    "Only one file can be loaded at a time. Nothing was loaded.";
// Puts the path in double quotes, so NotAFile("/tmp/a") gives "\"/tmp/a\" is not a file. Nothing
// was loaded."
inline std::string NotAFile(const std::string& path) {
    return "\"" + path + "\" is not a file. Nothing was loaded.";
}

}  // namespace test_support::expected
