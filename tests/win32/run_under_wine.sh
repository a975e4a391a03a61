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
source "$(dirname "$0")/wine_player.sh"

if [[ "$1" == "--prepare" ]]; then
    prepare_prefix
    exit 0
fi

work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"

mkdir "$work/locked"
printf 'old' >"$work/locked/system.cfg"
chmod 666 "$work/locked/system.cfg"
chmod 555 "$work/locked"
((EUID == 0)) && chown root:root "$work/locked"
export SYSEDITOR_LOCKED_FOLDER="Z:${work//\//\\}\\locked"

begin_wine_session
cp "$1" "$work/"
# The administrator's half of a save, which the program starts from beside itself.
helper="$(dirname "$1")/syseditor-replace.exe"
[[ ! -e "$helper" ]] || cp "$helper" "$work/"
program="$work/$(basename "$1")"
shift
wine_program "$program" "$@"
