#!/usr/bin/env bash
# Runs a test program as an unprivileged user when the tests run as root, so that file permissions
# hold as they do for a player. The program is copied where that user may run it.
# A test that needs X gets the display of the fixture x_server (see tests/x_display.sh).
set -euo pipefail
source "$(dirname "$0")/x_display.sh"
use_fixture_display
program="$1"
shift
if ((EUID != 0)); then
    exec "$program" "$@"
fi
place="$(mktemp -d)"
trap 'rm -rf "$place"' EXIT
cp "$program" "$place/"
mkdir -m 700 "$place/runtime"
chown 65534:65534 "$place/runtime"
chmod 755 "$place"
XDG_RUNTIME_DIR="$place/runtime" HOME="$place" \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$place/$(basename "$program")" "$@"
