#!/usr/bin/env bash
# Runs a command with openbox managing the windows of the X server in DISPLAY, and ends openbox
# after it. Wine waits up to two seconds for a window manager whenever a window with a caption
# closes; the tests that open and close many boxes run under one.
#   under_openbox.sh COMMAND [ARGS...]
set -euo pipefail
[[ -n "${DISPLAY:-}" ]] || {
    echo "FAIL: no X server in DISPLAY" >&2
    exit 1
}
started="$(mktemp -u)"
openbox --sm-disable --startup "touch $(printf %q "$started")" >/dev/null 2>&1 &
openbox_pid=$!
trap 'kill "$openbox_pid" 2>/dev/null || true; wait "$openbox_pid" 2>/dev/null || true; rm -f "$started"' EXIT
# Windows mapped before openbox has finished starting can stay unmapped (see editor_e2e.sh).
for _ in $(seq 100); do
    [[ -e "$started" ]] && break
    kill -0 "$openbox_pid" 2>/dev/null || break
    sleep 0.1
done
[[ -e "$started" ]] || {
    echo "FAIL: openbox did not start within 10 s" >&2
    exit 1
}
"$@"
