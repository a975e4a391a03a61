#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/storable.h"
#include "editor/window_caption.h"
#include "platform/code_page.h"
#include "translations/catalogue.h"

// Texts of the editor's own, word for word, whichever front end shows them, in the catalogue's
// language: the constants are marked here and translated where they are shown. Those that syscfg
// shows too sit below, beside the rule they tell of: the running client's warning in
// running_client/running_client.h, why a line cannot be stored in config/storable_text.h. Text
// is UTF-8; "\r\n" starts a new line.
namespace editor::messages {

inline constexpr std::string_view kReadFailed =
    // TRANSLATORS: shown after a Load that found no file to read.
    translations::TranslatableText("Error while reading the config file.");
// TRANSLATORS: shown after a Save that wrote the file.
inline constexpr std::string_view kSaved = translations::TranslatableText("File saved.");
// TRANSLATORS: shown after a Save that wrote nothing, after the message saying why.
inline constexpr std::string_view kEditFailed = translations::TranslatableText("Edit failed.");

// After a Load whose text a NUL byte cut: what follows it is neither shown nor saved.
std::string CutTextNotice(const translations::Catalogue& catalogue, std::size_t line);
// Asked on the first Save after such a Load; Yes stores the shortened text, No (the default)
// writes nothing.
std::string SaveCutTextQuestion(const translations::Catalogue& catalogue, std::size_t line);

// A Save refused, before anything was written, because the line would not come back from the
// file as it is shown: the line, the characters concerned and why, in `code_page`.
std::string UnstorableLineText(const translations::Catalogue& catalogue,
                               const config::UnstorableLine& line, platform::CodePage code_page);

// Asked on Save when the text holds characters that the code page stores only as their twins
// (config::TwinReplacements), naming each replacement; Yes puts the twins into the text and saves
// it, No (the default) writes nothing and leaves the text as it is.
std::string ReplaceTwinsQuestion(const translations::Catalogue& catalogue,
                                 const std::vector<config::TwinReplacement>& twins,
                                 platform::CodePage code_page);

// Files handed to the editor from outside its window that it does not load.
inline constexpr std::string_view kSeveralFilesHanded =
    // TRANSLATORS: shown when several files are dropped on the window or named on its command
    // line.
    translations::TranslatableText("Only one file can be loaded at a time. Nothing was loaded.");
std::string NotAFileText(const translations::Catalogue& catalogue, std::string_view path);

// Asked on Save when the file on disk is no longer what was loaded; Yes overwrites it, No (the
// default) leaves it and the text as they are.
std::string ChangedSinceLoadQuestion(const translations::Catalogue& catalogue,
                                     const std::string& path);

// The button of every message box and of the error display.
std::string_view OkButton(const translations::Catalogue& catalogue);
// The buttons of the question box; the letters after '&' are the access keys.
std::string_view YesButton(const translations::Catalogue& catalogue);
std::string_view NoButton(const translations::Catalogue& catalogue);

// The box shown at start-up when the window style is not among the program's resources. The
// style's name is never translated.
inline constexpr std::string_view kStyleName = "Cobalt XEMedia";
std::string_view StyleErrorCaption(const translations::Catalogue& catalogue);
std::string_view StyleErrorButton(const translations::Catalogue& catalogue);
std::string StyleNotFoundText(const translations::Catalogue& catalogue,
                              std::string_view style_name);

}  // namespace editor::messages
