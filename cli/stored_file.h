#pragma once

#include <functional>
#include <string>

#include "config/line_list.h"
#include "config/store.h"

// Reading and writing the config file through the store, with its checks and messages, for a
// command-line program: the result is syscfg's exit status.
namespace cli {

// What the lines read are for. A NUL character ends the file's text: a command that only shows
// the text warns of the cut, one that would write the lines back refuses, since everything after
// the NUL would be lost.
enum class ReadPurpose { Show, Rewrite };

int ReadStoredFile(const std::string& path, config::LineList& lines, ReadPurpose purpose);

// The same, telling also which file was read and its bytes.
int ReadStoredFile(const std::string& path, config::LineList& lines, ReadPurpose purpose,
                   config::ConfigSnapshot& snapshot);

// Refuses lines that would not come back as they are; warns first when a client is running.
int WriteStoredFile(const std::string& path, const config::LineList& lines);

// Reads the file, lets `change` change its lines (returning an exit status, kSuccess to go on)
// and writes them back, holding the file all along, so that no other program of ours writes it in
// between and has its edit lost.
int RewriteStoredFile(const std::string& path,
                      const std::function<int(config::LineList& lines)>& change);

// Writes the lines only if the file still holds what `read` found; otherwise says so and writes
// nothing.
int WriteStoredFileUnchangedSince(const std::string& path, const config::LineList& lines,
                                  const config::ConfigSnapshot& read);

}  // namespace cli
