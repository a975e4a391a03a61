#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "config/line_list.h"
#include "config/store.h"
#include "platform/code_page.h"
#include "platform/file_mover.h"
#include "translations/catalogue.h"

// The editor's read and write of the config file at `path` (a full path in UTF-8), in the editor's
// words in the catalogue's language. The store below returns what happened and tells nobody; here
// each outcome becomes the editor's messages, shown through the sink given, in their order, before
// the call returns.
namespace editor {

// Shows one message to the user and returns when it was dismissed. Text is UTF-8; "\r\n" inside
// it starts a new line.
using MessageSink = std::function<void(const std::string& text)>;

// What ReadConfig came to.
struct ConfigRead {
    // The file was read and the list holds its lines.
    bool read = false;
    // The file exists but cannot be read, memory for it running out included: why, for the
    // application's error display, which ends the Load ("Cannot open file "<path>". <reason>").
    std::optional<std::string> error;

    explicit operator bool() const { return read; }
};

// Replaces the list's content with the file's lines. Not read, after telling the user, when the
// file or its folder is missing (the list is left alone); not read, with the error, when it
// cannot be read.
ConfigRead ReadConfig(const MessageSink& show, const translations::Catalogue& catalogue,
                      const std::string& path, config::LineList& lines,
                      platform::CodePage code_page);

// The same; `cut_line` is the number, counted from 1, of the line in which a NUL byte ended the
// file's text early (everything from it on is not in the list), and empty when no NUL did.
ConfigRead ReadConfig(const MessageSink& show, const translations::Catalogue& catalogue,
                      const std::string& path, config::LineList& lines,
                      std::optional<std::size_t>& cut_line, platform::CodePage code_page);

// The same, telling also which file was read and its bytes.
ConfigRead ReadConfig(const MessageSink& show, const translations::Catalogue& catalogue,
                      const std::string& path, config::LineList& lines,
                      std::optional<std::size_t>& cut_line, config::ConfigSnapshot& snapshot,
                      platform::CodePage code_page);

// True when the file now holds the list's lines; false after any failure, already told. A save
// that needs the administrator's rights gets them through `move`.
bool WriteConfig(const MessageSink& show, const translations::Catalogue& catalogue,
                 const platform::FileMover& move, const std::string& path,
                 const config::LineList& lines, platform::CodePage code_page);

// The same, replacing only the file `expected` found, through `hold` when one is given. Done, or
// ChangedMeanwhile when the file is another now or holds other bytes, which is not told (the
// caller asks what to do), or the failure, already told.
config::StoreResult WriteConfigUnchangedSince(
    const MessageSink& show, const translations::Catalogue& catalogue,
    const platform::FileMover& move, const std::string& path, const config::LineList& lines,
    const config::ConfigSnapshot& expected, platform::CodePage code_page,
    config::ConfigHold* hold = nullptr);

}  // namespace editor
