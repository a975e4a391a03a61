#!/usr/bin/env bash
# The system's SHA-256 as the save and the helper use it, against coreutils' sha256sum, on random
# bytes cut at every length around the 64-byte block and its 56-byte padding limit, and at a few
# large ones. The program runs under Wine when it is a Windows one.
#   sha256_against_sha256sum.sh SHA256_PREFIXES [RUNNER]
set -euo pipefail
program="$1"
runner=("${@:2}")

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
lengths=(0 1 2 3 31 32 33 $(seq 54 66) $(seq 118 130) 1000 4096 65535 65536 65537 1000003)
head -c 1000003 /dev/urandom >"$work/input"
# The Windows program runs as the player: it reads the bytes from its standard input.
"${runner[@]}" "$program" "${lengths[@]}" <"$work/input" | tr -d '\r' >"$work/digests"

failures=0
line=0
while read -r digest; do
    length="${lengths[line]}"
    expected="$(head -c "$length" "$work/input" | sha256sum | cut -d' ' -f1)"
    if [[ "$digest" != "$expected" ]]; then
        echo "FAIL: $length random bytes: $digest, sha256sum says $expected" >&2
        failures=$((failures + 1))
    fi
    line=$((line + 1))
done <"$work/digests"
if ((line != ${#lengths[@]})); then
    echo "FAIL: ${#lengths[@]} digests asked for, $line given" >&2
    exit 1
fi
if ((failures > 0)); then
    cp "$work/input" "${TMPDIR:-/tmp}/sha256_failed_input"
    echo "the input is kept in ${TMPDIR:-/tmp}/sha256_failed_input" >&2
    exit 1
fi
echo "$line lengths of random bytes hashed as sha256sum hashes them"
