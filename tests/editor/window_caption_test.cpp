#include <gtest/gtest.h>

#include <string>

#include "editor/messages.h"

namespace {

// The caption names the version that the project's build sets; for this release it reads as it
// always has.
TEST(WindowCaption, ReadsAsReleasedWithTheProjectsVersion) {
    EXPECT_EQ(editor::messages::kWindowCaption,
              "Kelvra system.cfg editor v1.1 - DO NOT MODIFY FIRST 3 LINES");
    EXPECT_EQ(std::string(SYSEDITOR_PROJECT_VERSION).rfind(SYSEDITOR_SHORT_VERSION ".", 0), 0u)
        << SYSEDITOR_PROJECT_VERSION;
}

}  // namespace
