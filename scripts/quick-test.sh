#!/usr/bin/env bash
# The quick tests, for a developer between edits (about ten seconds once built): sets up this
# machine, builds with warnings as errors and without the benchmarks, and runs every test that
# needs neither Wine nor a real program driven end to end: the unit tests, the window tests on a
# private X server that ctest starts, and, as root, the tests of file systems and file owners. A
# developer who is not root is told so in one line, and those are skipped.
# scripts/test.sh runs these and everything else.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --tests
scripts/build.sh build -DSYSEDITOR_WERROR=ON -DSYSEDITOR_BUILD_BENCH=OFF -DSYSEDITOR_PSEUDO_TRANSLATION=ON
excluded="end-to-end|wine|packages"
if ((EUID != 0)); then
    echo "Not root: skipping the tests labelled root (they mount file systems and give files to" \
        "other users); scripts/test.sh runs them as root"
    excluded+="|root"
fi
ctest --test-dir build --output-on-failure -j "$(nproc)" -LE "^($excluded)\$"
