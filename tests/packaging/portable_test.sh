#!/usr/bin/env bash
# The portable Linux download where players run it: unpacked into throwaway Debian 12 and Debian
# 13 roots made with mmdebstrap that hold the X client and font libraries every desktop has, but
# no Qt. In each, as an ordinary user: every bundled program and library finds its libraries, the
# menu entry goes into the user's home and out again, the editor starts from it on the X server in
# DISPLAY, loads, edits and saves a file (read back byte for byte), refuses in one message to save
# into a folder only root may change, asking nothing, and syscfg shows and sets. Every bundled ELF needs at most
# GLIBC_2.35 and GLIBCXX_3.4.30, and in a Debian 11 root the launcher refuses in a sentence.
# Prints the download's size and the highest versions it needs. With PORTABLE_SCREENSHOT set, the
# editor's window in the Debian 12 root is saved there as a PNG, and its refusal beside it.
#   portable_test.sh TARBALL
# Needs root (mmdebstrap's root mode); the archive is deb.debian.org.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

readonly glibc_ceiling=GLIBC_2.35 glibcxx_ceiling=GLIBCXX_3.4.30
# The host's part of the folder's needs: X client, OpenGL and font libraries, GLib and D-Bus.
readonly host_libraries=libx11-6,libx11-xcb1,libxcb1,libgl1,libegl1,libopengl0,libfontconfig1,libfreetype6,libharfbuzz0b,libdbus-1-3,fonts-dejavu-core

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [[ "${1:-}" != "--in-root" ]]; then
    [[ -f "${1:-}" ]] || { echo "usage: $0 TARBALL" >&2; exit 2; }
    [[ -n "${DISPLAY:-}" ]] || fail "no X server in DISPLAY"
    ((EUID == 0)) || exec sudo --preserve-env=DISPLAY,PORTABLE_SCREENSHOT,SYSEDITOR_WINDOW_CAPTION_PROGRAM "$0" "$@"
    PORTABLE_TARBALL="$(realpath "$1")"
    export PORTABLE_TARBALL
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT

    echo "-- $(basename "$PORTABLE_TARBALL"): $(du -k "$PORTABLE_TARBALL" | cut -f1) KiB"
    tar -xJf "$PORTABLE_TARBALL" -C "$work"
    unpacked=("$work"/*)
    mapfile -t elves < <(find "${unpacked[0]}" -type f -exec sh -c 'head -c 4 "$1" | grep -q ELF' _ {} \; -print)
    read -r glibc glibcxx < <("$here/../../packaging/portable/needed_versions.sh" "${elves[@]}")
    echo "   ${#elves[@]} ELF files, needing at most $glibc and $glibcxx"
    for pair in "$glibc $glibc_ceiling" "$glibcxx $glibcxx_ceiling"; do
        read -r needed ceiling <<<"$pair"
        [[ "$(printf '%s\n' "$needed" "$ceiling" | sort -V | tail -n 1)" == "$ceiling" ]] ||
            fail "the folder needs $needed, above $ceiling: $(for elf in "${elves[@]}"; do
                "$here/../../packaging/portable/needed_versions.sh" "$elf" | grep -q "$needed" &&
                    echo "${elf#"${unpacked[0]}"/}"; done | tr '\n' ' ')"
    done

    # Each root lives as long as mmdebstrap runs; the checks run as its last hook.
    for suite in bookworm trixie; do
        glib=libglib2.0-0
        [[ "$suite" == bookworm ]] || glib=libglib2.0-0t64
        mmdebstrap --quiet --mode=root --variant=minbase --format=null \
            --include="$host_libraries,$glib" \
            --customize-hook="\"$(realpath "$0")\" --in-root \"\$1\" $suite" "$suite" /dev/null
    done
    # Too old: only the launcher's sentence is looked for, so the bare essentials do.
    mmdebstrap --quiet --mode=root --variant=essential --format=null \
        --customize-hook="\"$(realpath "$0")\" --in-root \"\$1\" bullseye" bullseye /dev/null
    echo "-- the portable download: $(du -k "$PORTABLE_TARBALL" | cut -f1) KiB, needs at most $glibc and $glibcxx; runs in bookworm and trixie without Qt, refused in bullseye"
    exit 0
fi

root="$2"
suite="$3"
source "$here/../e2e/stored_form.sh"
source "$here/../e2e/drive_editor.sh"
player=(chroot --userspec=65534:65534 "$root" env -i HOME=/home/player PATH=/usr/bin:/bin
    DISPLAY="$DISPLAY" LC_ALL=C.UTF-8)
as_player() { "${player[@]}" "$@"; }
mkdir -m 755 "$root/home/player"
tar -xJf "$PORTABLE_TARBALL" -C "$root/home/player"
chown -R 65534:65534 "$root/home/player"
name="$(basename "$PORTABLE_TARBALL" .tar.xz)"
folder="/home/player/$name"
echo "-- $suite ($(. "$root/etc/os-release" && echo "$PRETTY_NAME")), the folder unpacked in $folder"

if [[ "$suite" == bullseye ]]; then
    for program in syseditor syscfg; do
        status=0
        said="$(as_player "$folder/$program" --version 2>&1)" || status=$?
        [[ "$status" == 127 && "$said" == "$program: this system's C library is glibc 2.31, and this download needs glibc 2.35 or newer"* ]] ||
            fail "$program in bullseye: status $status, said: $said"
    done
    echo "   refused: $said"
    exit 0
fi

if compgen -G "$root/usr/lib/x86_64-linux-gnu/libQt6*" >/dev/null; then
    fail "the root holds Qt: $(cd "$root/usr/lib/x86_64-linux-gnu" && ls libQt6*)"
fi

echo "   every program, library and plugin of the folder finds its libraries"
while read -r file; do
    missing="$(chroot "$root" ldd "$file" 2>&1 | grep 'not found' || true)"
    [[ -z "$missing" ]] || fail "$file lacks: $missing"
done < <(cd "$root" && find ".$folder" -type f -exec sh -c 'head -c 4 "$1" | grep -q ELF' _ {} \; -print | cut -c2-)

echo "   syscfg show and set"
game="$root/home/player/game"
mkdir "$game"
stored "[Kelvra]" "version=3" "lang=en" "volume=5" >"$game/system.cfg"
chown -R 65534:65534 "$game"
shown="$(as_player "$folder/syscfg" show /home/player/game/system.cfg)" || fail "syscfg show"
[[ "$shown" == "$(printf '%s\n' "[Kelvra]" "version=3" "lang=en" "volume=5")" ]] ||
    fail "syscfg show printed: $shown"
as_player "$folder/syscfg" set /home/player/game/system.cfg volume=7 || fail "syscfg set"
cmp "$game/system.cfg" <(stored "[Kelvra]" "version=3" "lang=en" "volume=7") ||
    fail "syscfg set left: $(decoded "$game/system.cfg")"

echo "   --install-desktop-entry writes into the user's home only"
files_of_root() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./home/player \
        -o -path ./tmp/files-before \) -prune -o -print | sort)
}
files_of_root >"$root/tmp/files-before"
as_player "$folder/syseditor" --install-desktop-entry >/dev/null || fail "--install-desktop-entry"
entry="$root/home/player/.local/share/applications/syseditor-portable.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate"
grep -qx 'application/x-kelvra-system-cfg=syseditor-portable.desktop;' \
    "$root/home/player/.config/mimeapps.list" || fail "the editor is not the user's system.cfg handler"
[[ -f "$root/$(sed -n 's/^Icon=//p' "$entry")" ]] || fail "the entry's icon is not in the folder"
diff "$root/tmp/files-before" <(files_of_root) ||
    fail "--install-desktop-entry wrote outside the user's home"

echo "   the editor, started by the entry's command, loads, edits and saves"
command="$(sed -n 's/^Exec=//p' "$entry" | sed 's/ %f$//')"
eval "command=($command)"
[[ "${command[*]}" == "$folder/syseditor" ]] || fail "the entry's command is '${command[*]}'"
editor_log="$root/tmp/editor.log"
# Started straight from here, so that the process to end is the editor's: the launcher execs it.
"${player[@]}" "${command[@]}" >"$editor_log" 2>&1 &
editor=$!
trap 'kill "$editor" 2>/dev/null || true' EXIT
main="$(wait_for_window "^${editor_caption:?}\$")" || fail "no editor window: $(cat "$editor_log")"
take_editor_origin "$main"
open_file /home/player/game/system.cfg
xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key ctrl+End
xdotool type --delay 5 "added=1"
click_save
answer_box "File saved."
cmp "$game/system.cfg" <(stored "[Kelvra]" "version=3" "lang=en" "volume=7" "added=1") ||
    fail "the saved file holds: $(decoded "$game/system.cfg")"
if [[ -n "${PORTABLE_SCREENSHOT:-}" && "$suite" == bookworm ]]; then
    import -window "$main" "$PORTABLE_SCREENSHOT"
fi

echo "   a folder only root may change: one refusal, nothing asked, nothing written"
mkdir -m 755 "$root/srv/game"
stored "[Kelvra]" "version=3" "lang=en" "volume=5" >"$root/srv/game/system.cfg"
cp "$root/srv/game/system.cfg" "$root/tmp/root-owned-before"
open_file /srv/game/system.cfg
xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key ctrl+End
xdotool type --delay 5 "added=1"
click_save
# The refusal, then the "Edit failed." that ends every failed save; nothing else.
if [[ -n "${PORTABLE_SCREENSHOT:-}" && "$suite" == bookworm ]]; then
    box="$(wait_for_window '^syseditor$')" || fail "no refusal"
    sleep 0.5
    import -window "$box" "${PORTABLE_SCREENSHOT%.png}-refusal.png"
fi
answer_one_box "the portable copy's refusal"
answer_one_box "Edit failed."
no_box_follows "Edit failed."
cmp "$root/srv/game/system.cfg" "$root/tmp/root-owned-before" || fail "the root-owned file changed"
[[ "$(find "$root/srv/game" -mindepth 1 -printf '%f\n')" == system.cfg ]] ||
    fail "left in the folder: $(ls -A "$root/srv/game")"
status=0
said="$(as_player "$folder/syscfg" set /srv/game/system.cfg volume=7 2>&1)" || status=$?
[[ "$status" == 1 && "$said" == *"its folder /srv/game needs an administrator's rights, which this portable copy of syscfg cannot ask for"* ]] ||
    fail "syscfg set into /srv/game: status $status, said: $said"
cmp "$root/srv/game/system.cfg" "$root/tmp/root-owned-before" || fail "syscfg changed the root-owned file"

xdotool windowfocus --sync "$main" key Escape
timeout 10 tail --pid="$editor" -f /dev/null || fail "Esc did not close the editor"
wait "$editor" || fail "the editor ended with status $?"

echo "   --remove-desktop-entry takes it all off again"
as_player "$folder/syseditor" --remove-desktop-entry >/dev/null || fail "--remove-desktop-entry"
[[ ! -e "$entry" && ! -e "$root/home/player/.local/share/mime/packages/syseditor-portable.xml" ]] ||
    fail "the entry or the file type is still there"
if grep -q syseditor-portable "$root/home/player/.config/mimeapps.list"; then
    fail "mimeapps.list still names the editor"
fi
