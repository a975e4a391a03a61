#!/usr/bin/env bash
# Makes anew the lists of where Windows converts the ANSI code pages otherwise than the C library
# (platform/posix/code_pages/windows_differences/), from Windows' own conversion: the Windows
# build's code_page_oracle.exe run under Wine. Run it after a change of glibc or Wine, then look at
# the lists' diff and run the test command, whose comparison of the Linux tables with Windows'
# must pass.
#   scripts/code_page_differences.sh BUILD BUILD-WIN32   (default: build and build-win32)
# BUILD holds make_code_page_tables (the Linux build), BUILD-WIN32 code_page_oracle.exe.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
build_win32="${2:-build-win32}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tests/win32/run_under_wine.sh "$build_win32/tests/code_page_oracle.exe" >"$work/windows"
for list in platform/posix/code_pages/windows_differences/cp*.txt; do
    "$build/platform/make_code_page_tables" --differences "$list" "$work/windows" >"$work/list"
    mv "$work/list" "$list"
done
git status --short platform/posix/code_pages/windows_differences
