#pragma once

#include <string>

#include "config/store.h"

namespace test_support {

// The text of the error that ReadConfig raises, or "no error" when it raises none.
inline std::string ReadConfigError(config::LineList& lines) {
    try {
        config::ReadConfig(lines);
        return "no error";
    } catch (const config::ConfigReadError& error) {
        return error.what();
    }
}

}  // namespace test_support
