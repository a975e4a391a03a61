#!/usr/bin/env bash
# The Linux side's conversions of every ANSI code page against Windows' own, byte for byte and
# character for character: the Linux program and the Windows one under Wine print the same probes
# (conversion_dump.h), which must come out alike.
#   compare_with_windows.sh LINUX_DUMP WINDOWS_ORACLE.exe
set -euo pipefail
dump="$1"
oracle="$2"
here="$(cd "$(dirname "$0")" && pwd)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$dump" >"$work/linux"
"$here/../win32/run_under_wine.sh" "$oracle" >"$work/windows"

if ! cmp -s "$work/linux" "$work/windows"; then
    echo "The Linux conversions differ from Windows' (< Linux, > Windows):" >&2
    diff "$work/linux" "$work/windows" | head -n 40 >&2
    exit 1
fi
code_pages="$(grep -c ' L ' "$work/linux")"
if ((code_pages != 14)); then
    echo "expected the 14 ANSI code pages, found $code_pages" >&2
    exit 1
fi
echo "$(wc -l <"$work/linux") probes in $code_pages code pages alike on Linux and under Wine"
