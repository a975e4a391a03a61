#!/usr/bin/env bash
# The X server of the fixture x_server takes every client, also one that comes just as the only
# other client leaves: a test's steps start one program after another with none between them.
#   x_server_test.sh
set -euo pipefail
[[ -n "${DISPLAY:-}" ]] || { echo "FAIL: no X server in DISPLAY" >&2; exit 1; }

clients=200
refused=0
for _ in $(seq "$clients"); do
    xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 || refused=$((refused + 1))
done
if ((refused > 0)); then
    echo "FAIL: the X server refused $refused of $clients clients that came one after another" >&2
    exit 1
fi
