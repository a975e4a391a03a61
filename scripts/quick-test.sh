#!/usr/bin/env bash
# The quick tests, for a developer between edits (about a minute once the packages are in): sets
# up this machine, builds with warnings as errors and runs ctest, which starts its own X server.
# scripts/test.sh runs these and everything else.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --tests
scripts/build.sh build -DSYSEDITOR_WERROR=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"
