#pragma once

#include <string>

#include "editor/config_file.h"
#include "support/english.h"

namespace test_support {

// The error that ReadConfig gives the error display, or "no error" when it gives none.
inline std::string ReadConfigError(const editor::MessageSink& show, const std::string& path,
                                   config::LineList& lines) {
    return editor::ReadConfig(show, test_support::kEnglish, path, lines,
                              platform::CodePage::Windows1252())
        .error.value_or("no error");
}

}  // namespace test_support
