#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/storable.h"
#include "config/stored_form.h"
#include "editor/version.h"

// Texts of the editor's own, word for word, whichever front end shows them. Those that syscfg
// shows too sit below, beside the rule they tell of: the running client's warning in
// running_client/running_client.h, why a line cannot be stored in config/storable_text.h. Text
// is UTF-8; "\r\n" starts a new line.
namespace editor::messages {

inline constexpr std::string_view kWindowCaption =
    "Kelvra system.cfg editor v" SYSEDITOR_SHORT_VERSION " - DO NOT MODIFY FIRST 3 LINES";
// The caption's number is the stored form's count of plain lines, written out as it was released.
static_assert(config::kHeaderLines == 3, "the caption names the stored form's plain lines");

inline constexpr std::string_view kReadFailed = "Error while reading the config file.";
inline constexpr std::string_view kSaved = "File saved.";
inline constexpr std::string_view kEditFailed = "Edit failed.";

// After a Load whose text a NUL byte cut: what follows it is neither shown nor saved.
std::string CutTextNotice(std::size_t line);
// Asked on the first Save after such a Load; Yes stores the shortened text, No (the default)
// writes nothing.
std::string SaveCutTextQuestion(std::size_t line);

// A Save refused, before anything was written, because the line would not come back from the
// file as it is shown: the line, the characters concerned and why, in `code_page`.
std::string UnstorableLineText(const config::UnstorableLine& line, platform::CodePage code_page);

// Asked on Save when the text holds characters that the code page stores only as their twins
// (config::TwinReplacements), naming each replacement; Yes puts the twins into the text and saves
// it, No (the default) writes nothing and leaves the text as it is.
std::string ReplaceTwinsQuestion(const std::vector<config::TwinReplacement>& twins,
                                 platform::CodePage code_page);

// Files handed to the editor from outside its window that it does not load.
inline constexpr std::string_view kSeveralFilesHanded =
    "Only one file can be loaded at a time. Nothing was loaded.";
std::string NotAFileText(std::string_view path);

// Asked on Save when the file on disk is no longer what was loaded; Yes overwrites it, No (the
// default) leaves it and the text as they are.
std::string ChangedSinceLoadQuestion(const std::string& path);

// The button of every message box and of the error display.
inline constexpr std::string_view kOkButton = "OK";
// The buttons of the question box; the letters after '&' are the access keys.
inline constexpr std::string_view kYesButton = "&Yes";
inline constexpr std::string_view kNoButton = "&No";

// The box shown at start-up when the window style is not among the program's resources.
inline constexpr std::string_view kStyleName = "Cobalt XEMedia";
inline constexpr std::string_view kStyleErrorCaption = "Error";
inline constexpr std::string_view kStyleErrorButton = "&Close";  // C is the access key
std::string StyleNotFoundText(std::string_view style_name);

}  // namespace editor::messages
