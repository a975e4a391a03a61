#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

// The first line of a test that needs root (it mounts file systems, or gives files to other users
// or takes their rights): skips the test, saying why in one line, for a developer who is not root.
// CI and scripts/test.sh run every test as root, where none is skipped.
#define SKIP_UNLESS_ROOT()                                                                     \
    if (geteuid() != 0)                                                                        \
    GTEST_SKIP() << "needs root, as CI and scripts/test.sh run it: it mounts file systems or " \
                    "gives files to other users"
