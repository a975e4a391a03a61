#pragma once

#include <functional>
#include <string>

#include "config/line_list.h"
#include "config/store.h"
#include "platform/code_page.h"
#include "translations/catalogue.h"

// Reading and writing the config file through the store, with its checks, for a command-line
// program: what goes wrong is told through cli/reporting.h in the language of `catalogue`, and the
// result is syscfg's exit status. The file's text is in `code_page`.
namespace cli {

// What the lines read are for. A NUL character ends the file's text: a command that only shows
// the text warns of the cut, one that would write the lines back refuses, since everything after
// the NUL would be lost.
enum class ReadPurpose { Show, Rewrite };

int ReadStoredFile(const translations::Catalogue& catalogue, const std::string& path,
                   platform::CodePage code_page, config::LineList& lines, ReadPurpose purpose);

// The same, telling also which file was read and its bytes.
int ReadStoredFile(const translations::Catalogue& catalogue, const std::string& path,
                   platform::CodePage code_page, config::LineList& lines, ReadPurpose purpose,
                   config::ConfigSnapshot& snapshot);

// Refuses lines that would not come back as they are; warns first when a client is running.
int WriteStoredFile(const translations::Catalogue& catalogue, const std::string& path,
                    platform::CodePage code_page, const config::LineList& lines);

// Reads the file, lets `change` change its lines (returning an exit status, kSuccess to go on)
// and writes them back, holding the file all along, so that no other program of ours writes it in
// between and has its edit lost.
int RewriteStoredFile(const translations::Catalogue& catalogue, const std::string& path,
                      platform::CodePage code_page,
                      const std::function<int(config::LineList& lines)>& change);

// Writes the lines only if the file still holds what `read` found; otherwise says so and writes
// nothing.
int WriteStoredFileUnchangedSince(const translations::Catalogue& catalogue, const std::string& path,
                                  platform::CodePage code_page, const config::LineList& lines,
                                  const config::ConfigSnapshot& read);

}  // namespace cli
