#pragma once

#include <string>

#include "config/line_list.h"

// Reading and writing the config file through the store, with its checks and messages, for a
// command-line program: the result is syscfg's exit status.
namespace cli {

// What the lines read are for. A NUL character ends the file's text: a command that only shows
// the text warns of the cut, one that would write the lines back refuses, since everything after
// the NUL would be lost.
enum class ReadPurpose { Show, Rewrite };

int ReadStoredFile(const std::string& path, config::LineList& lines, ReadPurpose purpose);

// Refuses lines that would not come back as they are; warns first when a client is running.
int WriteStoredFile(const std::string& path, const config::LineList& lines);

}  // namespace cli
