#!/usr/bin/env bash
# cmake --install puts syscfg in bin and its manual page where man(1) finds it.
#   install_test.sh BUILD_FOLDER
set -euo pipefail
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null

[[ -x "$prefix/bin/syscfg" ]] || { echo "FAIL: bin/syscfg not installed" >&2; exit 1; }
page="$prefix/share/man/man1/syscfg.1.gz"
[[ -f "$page" ]] || { echo "FAIL: the manual page is not installed" >&2; exit 1; }
zcat "$page" | head -1 | grep -q '^\.TH SYSCFG 1 ' || { echo "FAIL: $page is no manual page" >&2; exit 1; }
zcat "$page" | grep -q '@[A-Z_]*@' && { echo "FAIL: $page holds unreplaced variables" >&2; exit 1; }
"$prefix/bin/syscfg" --version | grep -qx "syscfg [0-9.]*" ||
    { echo "FAIL: the installed syscfg does not run" >&2; exit 1; }
