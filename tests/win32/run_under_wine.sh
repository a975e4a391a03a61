#!/usr/bin/env bash
# Runs a Windows test program under Wine in a prefix of the build's own, made on first use.
#   run_under_wine.sh PROGRAM.exe [ARGS...]
set -euo pipefail
export WINEPREFIX="${SYSEDITOR_WINEPREFIX:-$PWD/wineprefix}"
export WINEDEBUG=-all
wine=/usr/lib/wine/wine64
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    "$wine" wineboot --init >/dev/null 2>&1
    "$wine" wineserver --wait 2>/dev/null || /usr/lib/wine/wineserver --wait 2>/dev/null || true
fi
exec "$wine" "$@"
