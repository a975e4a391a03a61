#!/usr/bin/env bash
# What a distribution's reviewer checks first in the Debian packages: lintian, with its pedantic
# and informational tags too, says nothing about them, and every program they ship is built with
# Debian's hardening (hardening-check: stack protector, checked functions, read-only relocations
# bound at start-up, position-independent executable). Control-flow protection is compiled in but
# not checked: Debian 12's C start-up files lack its marks, so no program linked there carries it.
#   deb_checks_test.sh PACKAGE.deb...
set -euo pipefail
(($# > 0)) || { echo "usage: $0 PACKAGE.deb..." >&2; exit 2; }
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "-- lintian --display-info --pedantic says nothing"
# It warns about being run as root on standard error; what it finds goes to standard output.
said="$(lintian --display-info --pedantic "$@" 2>"$work/lintian.err")" ||
    fail "lintian: $(cat "$work/lintian.err") $said"
[[ -z "$said" ]] || fail "lintian: $said"

echo "-- every program is hardened"
programs=0
for deb in "$@"; do
    unpacked="$work/$(basename "$deb" .deb)"
    dpkg-deb --extract "$deb" "$unpacked"
    while IFS= read -r -d '' file; do
        head -c 4 "$file" | grep -q ELF || continue
        hardening-check --nocfprotection "$file" >"$work/report" ||
            fail "$(basename "$deb"): $(cat "$work/report")"
        programs=$((programs + 1))
    done < <(find "$unpacked" -type f -print0)
done
((programs >= 3)) || fail "only $programs programs in the packages"
echo "-- the packages are lintian-clean and their $programs programs hardened"
