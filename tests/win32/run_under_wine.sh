#!/usr/bin/env bash
# Runs a Windows test program under Wine, as an unprivileged user when the tests run as root so
# that file rights hold as they do for a player. Beside it lies a folder where no file can be
# created, holding a config file that can be written; SYSEDITOR_LOCKED_FOLDER names it.
#   run_under_wine.sh PROGRAM.exe [ARGS...]
#   run_under_wine.sh --prepare      makes the Wine prefix, which takes a while, once
# Under CTest, the program's windows go to the X server of the fixture x_server (see
# tests/x_display.sh); elsewhere to the one in DISPLAY.
set -euo pipefail
source "$(dirname "$0")/../x_display.sh"
use_fixture_display
wine=/usr/lib/wine/wine64
export WINEDEBUG=-all

as_player=()
if ((EUID == 0)); then
    as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    prefix="${TMPDIR:-/tmp}/syseditor-wineprefix-65534"
else
    prefix="${TMPDIR:-/tmp}/syseditor-wineprefix-$EUID"
fi
# The prefix is the player's own: made by them, never someone else's folder or link.
if [[ ! -e "$prefix" ]]; then
    mkdir -m 700 "$prefix"
    ((EUID == 0)) && chown 65534:65534 "$prefix"
fi
if [[ -L "$prefix" || "$(stat -c %u "$prefix")" != "$( ((EUID == 0)) && echo 65534 || echo "$EUID")" ]]; then
    echo "refusing the Wine prefix $prefix: not the test user's own" >&2
    exit 1
fi

work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
run() { "${as_player[@]}" env HOME="$work" WINEPREFIX="$prefix" "$@"; }

if [[ "$1" == "--prepare" ]]; then
    run "$wine" wineboot --init >/dev/null 2>&1
    exit 0
fi

mkdir "$work/locked"
printf 'old' >"$work/locked/system.cfg"
chmod 666 "$work/locked/system.cfg"
chmod 555 "$work/locked"
((EUID == 0)) && chown root:root "$work/locked"
export SYSEDITOR_LOCKED_FOLDER="Z:${work//\//\\}\\locked"

cp "$1" "$work/"
program="$work/$(basename "$1")"
shift
run "$wine" "$program" "$@"
