#!/usr/bin/env bash
# The administrator's half of a Windows save (syseditor-replace.exe) under Wine, with the user's
# temporary folder and the game's folder on two Wine drives, each a file system of its own (tmpfs
# mounts in a mount namespace of the test's own, so it runs as root; Wine runs as the test user):
# stopped by SIGKILL at each of its steps, it leaves the config old or new, never a part of the
# new one, and nothing beside it, also when it is killed while it waits for another save; failing
# on a full drive, it leaves the config old and nothing beside it; it refuses a file of another
# name, one reached through a link and a new file over the config files' ceiling; and it puts the
# new file in place whole. Each run is handed the config as a save read it
# (EXPECTED_FILE_ARGUMENT.EXE prints it); a config changed since then is left as it is, with the
# exit status that says so.
#   cross_drive_save_wine.sh SYSEDITOR_REPLACE.EXE EXPECTED_FILE_ARGUMENT.EXE
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

if [[ -z "${CROSS_DRIVE_PLACE:-}" ]]; then
    ((EUID == 0)) || {
        echo "FAIL: mounts its own file systems, so it runs as root" >&2
        exit 1
    }
    place="$(mktemp -d)"
    trap 'rm -rf "$place"' EXIT
    chmod 755 "$place"
    mkdir "$place/temp-drive" "$place/game-drive"
    cp "$1" "$2" "$place/"
    chmod a+r "$place/$(basename "$1")" "$place/$(basename "$2")"
    # The game's drive is small, so that a new file too large for it fails halfway.
    # shellcheck disable=SC2016 # the inner shell expands its own arguments
    CROSS_DRIVE_PLACE="$place" unshare --mount --propagation private sh -c '
        mount -t tmpfs -o size=1m,mode=777 tmpfs "$0/temp-drive" &&
        mount -t tmpfs -o size=64k,mode=777 tmpfs "$0/game-drive" && exec "$@"' "$place" \
        "$here/$(basename "$0")" "$place/$(basename "$1")" "$place/$(basename "$2")"
    exit
fi

# shellcheck source=wine_player.sh
source "$here/wine_player.sh"
# shellcheck source=../e2e/stored_form.sh
source "$here/../e2e/stored_form.sh"
place="$CROSS_DRIVE_PLACE"
helper="$1"
reader="$2"
drives="$prefix/dosdevices"
# The drives exist in this mount namespace only; their letters go with the test.
trap 'as_player "$wineserver" -k 2>/dev/null || true; rm -f "$drives/t:" "$drives/g:"' EXIT
as_player ln -sfn "$place/temp-drive" "$drives/t:"
as_player ln -sfn "$place/game-drive" "$drives/g:"
[[ "$(stat -f -c %i "$place/temp-drive")" != "$(stat -f -c %i "$place/game-drive")" ]] || {
    echo "FAIL: the two drives are one file system" >&2
    exit 1
}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The Wine session begins in this namespace, where its server sees the drives, and its services
# start now rather than under strace.
as_player "$wineserver" -k 2>/dev/null || true
as_player "$wineserver" -p 60
as_player "$wine" "$helper" >/dev/null 2>&1 || true

game="$place/game-drive/Kelvra"
as_player mkdir "$game"
old="$(stored '[Kelvra]' version=3 lang=en width=1280)"
new="$(stored '[Kelvra]' version=3 lang=en width=1920)"

# Runs the helper from T:\new.cfg to G:\Kelvra\system.cfg; the arguments go before it (strace's).
replace() {
    "$@" "${player_run[@]}" env HOME="$player_home" WINEPREFIX="$prefix" "$wine" "$helper" \
        'T:\new.cfg' 'G:\Kelvra\system.cfg' "$as_read" 2>/dev/null
}
# The config as the game left it, read by the save, and the new file in the temporary folder's
# drive.
prepare() {
    printf '%s' "$old" >"$game/system.cfg"
    printf '%s' "$1" >"$place/temp-drive/new.cfg"
    chmod 666 "$game/system.cfg" "$place/temp-drive/new.cfg"
    as_read="$(as_player "$wine" "$reader" 'G:\Kelvra\system.cfg' | tr -d '\r')"
    [[ "$as_read" == *:*:* ]] || fail "the config could not be read as a save reads it"
}
# A killed Windows program's handles are closed by the Wine server when it notices the death,
# which may come after its parent has seen the exit status: only then does a file marked
# delete-on-close go. Waits for the server to have done so (it answers within moments).
server_closed_handles() {
    local tries=100
    while compgen -G "$game/.system.cfg.saving-*" >/dev/null && ((tries-- > 0)); do
        sleep 0.05
    done
}
# The config is the old one or the new one, whole, and nothing else is beside it.
judge() {
    local what="$1" expected="$2" content left
    content="$(cat "$game/system.cfg")"
    [[ "$content" == "$expected" ]] || fail "$what: the config is not the one expected"
    left="$(find "$game" -mindepth 1 ! -name system.cfg -printf '%f ')"
    [[ -z "$left" ]] || fail "$what: left beside the config: $left"
}

# The helper flushes its new file to disk before the rename and again after it: a kill at the
# first leaves the old config, at the second the new one.
for each in "1 old" "2 new"; do
    read -r call expected <<<"$each"
    prepare "$new"
    status=0
    # In a shell of its own, whose note of the kill goes nowhere.
    (replace strace -f -qq -o /dev/null -e trace=fsync \
        -e "inject=fsync:signal=SIGKILL:when=$call") 2>/dev/null || status=$?
    ((status == 137)) || fail "the kill at flush $call did not stop the helper (status $status)"
    server_closed_handles
    if [[ "$expected" == old ]]; then judge "killed before the rename" "$old"; else
        judge "killed after the rename" "$new"
    fi
done

# A second save, started while the first holds the config (paused before its rename, its new
# file beside the config shows it), waits for it; killed meanwhile, it leaves nothing, and the
# first one's file is put in place.
prepare "$new"
(replace strace -f -qq -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=3000000:when=1) &
first=$!
until compgen -G "$game/.system.cfg.saving-*" >/dev/null; do sleep 0.05; done
printf '%s' "$old" >"$place/temp-drive/other.cfg"
(exec "${player_run[@]}" env HOME="$player_home" WINEPREFIX="$prefix" "$wine" "$helper" \
    'T:\other.cfg' 'G:\Kelvra\system.cfg' "$as_read" 2>/dev/null) &
second=$!
sleep 1
kill -KILL "$second"
wait "$second" 2>/dev/null || true
wait "$first" || fail "the first save failed while a second one waited for it"
judge "a second save killed while it waited" "$new"
rm "$place/temp-drive/other.cfg"

# A new file too large for the game's drive fails halfway and takes its part with it.
prepare "$(stored '[Kelvra]' "padding=$(head -c 100000 /dev/zero | tr '\0' x)")"
replace && fail "a file larger than the game's drive was reported put in place"
judge "the game's drive full" "$old"

# What the rights reach is what the request named: a file called system.cfg, through no link, no
# larger than any config file. Each refusal leaves the file it names as it was.
as_player ln -s Kelvra "$place/game-drive/Linked"
printf '%s' "$old" >"$game/options.cfg"
chmod 666 "$game/options.cfg"
for each in 'another name|T:\new.cfg|G:\Kelvra\options.cfg' \
    'a linked folder|T:\new.cfg|G:\Linked\system.cfg' \
    'a new file over 64 MiB|T:\huge.cfg|G:\Kelvra\system.cfg'; do
    IFS='|' read -r what source target <<<"$each"
    prepare "$new"
    truncate -s 65M "$place/temp-drive/huge.cfg"
    chmod 666 "$place/temp-drive/huge.cfg"
    status=0
    "${player_run[@]}" env HOME="$player_home" WINEPREFIX="$prefix" "$wine" "$helper" \
        "$source" "$target" "$as_read" 2>/dev/null || status=$?
    ((status == 2)) || fail "$what: exit status $status, not 2 (refused)"
    rm "$place/temp-drive/huge.cfg"
    [[ "$(cat "$game/options.cfg")" == "$old" ]] || fail "$what: options.cfg changed"
    rm "$game/options.cfg"
    judge "$what" "$old"
    printf '%s' "$old" >"$game/options.cfg"
    chmod 666 "$game/options.cfg"
done
rm "$game/options.cfg" "$place/game-drive/Linked"

# Whatever else it is given, the helper refuses it, as Linux's does.
prepare "$new"
for each in "no expected file|" "an expected file that is none|7:42:old"; do
    IFS='|' read -r what given <<<"$each"
    status=0
    "${player_run[@]}" env HOME="$player_home" WINEPREFIX="$prefix" "$wine" "$helper" \
        'T:\new.cfg' 'G:\Kelvra\system.cfg' ${given:+"$given"} 2>/dev/null || status=$?
    ((status == 2)) || fail "$what: exit status $status, not 2 (refused)"
    judge "$what" "$old"
done

# The game, or another program, changed the config after the save read it, while the elevation
# prompt was up: in place, or with another file put in its place with the same bytes. The helper
# replaces nothing and says so, as Linux's does, and the caller reads the file again.
for how in "written in place" "replaced by another file"; do
    prepare "$new"
    if [[ "$how" == "written in place" ]]; then
        printf '%s' "$(stored '[Kelvra]' version=3 lang=en width=800)" >"$game/system.cfg"
    else
        printf '%s' "$old" >"$game/other.cfg"
        chmod 666 "$game/other.cfg"
        mv "$game/other.cfg" "$game/system.cfg"
    fi
    left="$(cat "$game/system.cfg")"
    status=0
    replace || status=$?
    ((status == 3)) || fail "changed since read ($how): exit status $status, not 3 (changed)"
    judge "changed since read ($how)" "$left"
done

prepare "$new"
replace || fail "the helper failed across the drives"
judge "put in place" "$new"
[[ -e "$place/temp-drive/new.cfg" ]] ||
    fail "the helper removed the source, which is the user's to remove"

if ((failures > 0)); then
    echo "$failures failed" >&2
    exit 1
fi
echo "across two drives under Wine: killed at each step, full, or done, the config is old or new"
