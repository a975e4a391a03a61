#!/usr/bin/env bash
# Sets up this machine, builds the editor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh build-run -DSYSEDITOR_BUILD_TESTS=OFF -DSYSEDITOR_BUILD_BENCH=OFF
exec build-run/app/syseditor
