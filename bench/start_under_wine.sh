#!/usr/bin/env bash
# Starts a Windows program under Wine as the tests' player, in this script's own process, so that
# whoever started the script ends the program by ending that process.
#   start_under_wine.sh PROGRAM.exe [ARGS...]
set -euo pipefail
source "$(dirname "$0")/../tests/win32/wine_player.sh"
exec "${player_run[@]}" env HOME="$player_home" WINEPREFIX="$prefix" "$wine" "$@"
