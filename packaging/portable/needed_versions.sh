#!/usr/bin/env bash
# The highest version of the C library and of the C++ library that any of the ELF files given
# needs, as the loader checks them (their version references): "GLIBC_2.x GLIBCXX_3.4.y", a
# library that none of them needs left out.
#   needed_versions.sh ELF...
set -euo pipefail

needed="$(for file in "$@"; do readelf --version-info --wide "$file"; done |
    sed -n 's/.*Name: \(GLIBC_[0-9.]*\|GLIBCXX_[0-9.]*\)  *Flags.*/\1/p' | sort -u)"
highest=()
for library in GLIBC GLIBCXX; do
    version="$(grep "^${library}_" <<<"$needed" | sort -V | tail -n 1 || true)"
    [[ -z "$version" ]] || highest+=("$version")
done
echo "${highest[*]}"
