#!/usr/bin/env bash
# Runs a test on the X server of the CTest fixture x_server (see tests/x_display.sh).
#   run_with_x.sh COMMAND [ARGS...]
set -euo pipefail
source "$(dirname "$0")/x_display.sh"
use_fixture_display
exec "$@"
