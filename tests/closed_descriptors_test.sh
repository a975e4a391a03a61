#!/usr/bin/env bash
# A program started with standard input, output or error closed (a launcher, a service, a shell's
# `>&-`) writes none of its words into the config file it opens: syscfg's messages, and whatever
# the editor or Qt say while the file is loaded.
#   closed_descriptors_test.sh SYSCFG [EDITOR]
set -euo pipefail
syscfg="$1"
editor="${2:-}"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
config="$folder/system.cfg"
: >"$config"
printf 'first\nsecond\nthird\nvolume=1\n' | "$syscfg" encode "$config"
cp "$config" "$folder/before"

# Each way a descriptor comes closed, with a set that fails (and says so) and one that succeeds.
for closed in '<&- >&- 2>&-' '2>&-' '>&- 2>&-' '<&-'; do
    status=0
    eval '"$syscfg" set "$config" missing=3' "$closed" 2>/dev/null || status=$?
    ((status == 1)) || fail "set of a missing key with $closed ended with $status"
    cmp -s "$config" "$folder/before" || fail "a refused set with $closed changed the file"
    eval '"$syscfg" set "$config" volume=3' "$closed" ||
        fail "set with $closed failed"
    [[ "$("$syscfg" get "$config" volume)" == 3 ]] || fail "set with $closed stored another value"
    [[ "$("$syscfg" show "$config")" == $'first\nsecond\nthird\nvolume=3' ]] ||
        fail "set with $closed left other bytes in the file: $("$syscfg" show "$config" | od -c)"
    cp "$folder/before" "$config"
done
[[ -n "$editor" ]] || exit 0

# The editor holds /dev/null on the three once its main runs, by the time Qt made its event
# loop's first descriptor, and leaves the file it loads as it was. (The loader, before, may open
# libraries on them for a moment.)
QT_QPA_PLATFORM=offscreen DISPLAY='' "$editor" "$config" <&- >&- 2>&- &
pid=$!
event_loop_made() {
    local descriptor
    for descriptor in "/proc/$pid/fd/"*; do
        [[ "$(readlink "$descriptor" 2>/dev/null || true)" == 'anon_inode:[eventfd]' ]] && return 0
    done
    return 1
}
for _ in $(seq 1000); do
    event_loop_made && break
    sleep 0.01
done
opened=()
for descriptor in 0 1 2; do
    opened+=("$(readlink "/proc/$pid/fd/$descriptor" || echo closed)")
done
kill "$pid"
wait "$pid" || true
[[ "${opened[*]}" == "/dev/null /dev/null /dev/null" ]] ||
    fail "the editor's standard descriptors are ${opened[*]}"
cmp -s "$config" "$folder/before" || fail "the editor wrote into the file it loaded"
echo "no program wrote its words into the config file"
