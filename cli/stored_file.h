#pragma once

#include <string>

#include "config/line_list.h"

// Reading and writing the config file through the store, with its checks and messages, for a
// command-line program: the result is syscfg's exit status.
namespace cli {

int ReadStoredFile(const std::string& path, config::LineList& lines);

// Refuses lines that would not come back as they are; warns first when a client is running.
int WriteStoredFile(const std::string& path, const config::LineList& lines);

}  // namespace cli
