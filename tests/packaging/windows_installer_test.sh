#!/usr/bin/env bash
# The Windows downloads, as a player uses them, under Wine on the X server in DISPLAY, as an
# ordinary user when the tests run as root. The zip holds the editor and syscfg beside the read-me,
# and they need nothing but Windows' own DLLs. The installer, run silently, puts the same programs
# into the user's own programs folder with a Start-menu entry and an entry in the list of installed
# programs, and nowhere else; the installed editor starts and shows its window, the installed
# syscfg runs; the uninstaller takes away every file, the entry and the Start-menu entry again.
#   windows_installer_test.sh PACKAGE.zip INSTALLER.exe
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/x_search.sh"
zip="$(realpath "$1")"
installer="$(realpath "$2")"
[[ -n "${DISPLAY:-}" ]] || { echo "FAIL: no X server in DISPLAY" >&2; exit 1; }
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEDEBUG=-all
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A Wine prefix of the test's own, so that nothing else running changes what the test compares.
work="$(mktemp -d)"
chmod 755 "$work"
mkdir -m 700 "$work/prefix" "$work/home"
as_player=()
if ((EUID == 0)); then
    as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chown 65534:65534 "$work/prefix" "$work/home"
fi
run() { "${as_player[@]}" env HOME="$work/home" WINEPREFIX="$work/prefix" "$@"; }
trap 'run "$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
run "$wine" wineboot --init >/dev/null 2>&1
run "$wineserver" -w
drive_c="$work/prefix/drive_c"
windows_path() { local path="${1#"$drive_c"}"; echo "C:${path//\//\\}"; }
files_of_drive() { find "$drive_c" -mindepth 1 -printf '%y %P\n' | sort; }

echo "-- the zip: the programs beside the read-me and the licence"
name="$(basename "$zip" .zip)"
[[ "$(unzip -Z1 "$zip" | sort)" == "$(printf '%s\n' "$name/" "$name/LICENSE.txt" "$name/README.txt" "$name/syscfg.exe" "$name/syseditor.exe")" ]] ||
    fail "the zip holds $(unzip -Z1 "$zip" | tr '\n' ' ')"
unzip -q "$zip" -d "$work/zip"
unpacked="$work/zip/$name"
file "$unpacked/syseditor.exe" | grep -q 'PE32+ executable (GUI) x86-64' ||
    fail "the editor is no 64-bit Windows program: $(file -b "$unpacked/syseditor.exe")"
file "$unpacked/syscfg.exe" | grep -q 'PE32+ executable (console) x86-64' ||
    fail "syscfg is no 64-bit Windows console program: $(file -b "$unpacked/syscfg.exe")"
grep -q $'\r$' "$unpacked/README.txt" || fail "the read-me lacks Windows line breaks"
grep -q $'^Copyright (c) 2026 the syseditor authors\r$' "$unpacked/LICENSE.txt" ||
    fail "the licence lacks the project's copyright line"
# The notices of what the link put into the programs: the C++ runtime, the mingw-w64 runtime
# and its number formatting, the POSIX threads.
for notice in libstdc++ "GCC Runtime Library Exception" "mingw-w64 project" "Lucent Technologies" \
    winpthreads "Lockless Inc."; do
    grep -qF "$notice" "$unpacked/LICENSE.txt" || fail "the licence file lacks the notice of $notice"
done
# Every DLL the programs load is one that Windows itself has (Wine's stand-ins for them here).
for program in "$unpacked"/*.exe; do
    while read -r dll; do
        [[ -n "$(find "$drive_c/windows/system32" -maxdepth 1 -iname "$dll")" ]] ||
            fail "$(basename "$program") needs $dll, which Windows does not have"
    done < <(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')
done

echo "-- the programs are hardened and stripped"
for program in "$unpacked"/*.exe; do
    # Loaded at a random, high address, with data that cannot run as code.
    header="$(x86_64-w64-mingw32-objdump -p "$program")"
    for characteristic in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
        grep -qx $'\t*'"$characteristic" <<<"$header" ||
            fail "$(basename "$program") lacks the DLL characteristic $characteristic"
    done
    x86_64-w64-mingw32-objdump -h "$program" | grep -q ' \.reloc ' ||
        fail "$(basename "$program") has no relocations to load it elsewhere"
    # The stack protector's runtime is linked in only when something calls it.
    grep -aq 'stack smashing detected' "$program" || fail "$(basename "$program") has no stack protector"
    if x86_64-w64-mingw32-objdump -t "$program" | grep -q '^\[ *[0-9]*\]'; then
        fail "$(basename "$program") is not stripped"
    fi
done

echo "-- the installer asks for no administrator rights"
grep -aq 'requestedExecutionLevel level="asInvoker"' "$installer" ||
    fail "the installer's manifest asks for more than the user's own rights"

echo "-- the installer, run silently, installs for this user only"
files_of_drive >"$work/files-before"
cp "$installer" "$work/setup.exe"
chmod 644 "$work/setup.exe"
run "$wine" "$work/setup.exe" /S || fail "the installer ended with status $?"
run "$wineserver" -w
files_of_drive >"$work/files-installed"
comm -13 "$work/files-before" "$work/files-installed" | cut -d ' ' -f 2- >"$work/added"
folder="$(grep -m 1 '^users/[^/]*/AppData/Local/Programs/Kelvra system.cfg editor$' "$work/added")" ||
    fail "nothing installed under the user's AppData\\Local\\Programs: $(cat "$work/added")"
user_folder="${folder%%/AppData/*}"
shortcut="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kelvra system.cfg editor.lnk"
for file in "$folder/syseditor.exe" "$folder/syscfg.exe" "$folder/README.txt" "$folder/LICENSE.txt" \
    "$folder/uninstall.exe" "$shortcut"; do
    [[ -f "$drive_c/$file" ]] || fail "not installed: $file"
done
outside="$(grep -v "^$user_folder/" "$work/added" || true)"
[[ -z "$outside" ]] || fail "the installer wrote outside the user's own folder: $outside"
for program in syseditor.exe syscfg.exe README.txt LICENSE.txt; do
    cmp -s "$unpacked/$program" "$drive_c/$folder/$program" || fail "the installed $program is not the zip's"
done
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\syseditor'
uninstaller="$(windows_path "$drive_c/$folder/uninstall.exe")"
run "$wine" reg query "$key" /v UninstallString | grep -qF "\"$uninstaller\"" ||
    fail "the list of installed programs does not offer the uninstaller"
version="$(run "$wine" reg query "$key" /v DisplayVersion | tr -d '\r' | awk '/DisplayVersion/ {print $3}')"
[[ "$version" == "$(basename "$name" -windows-x64 | sed 's/^syseditor-//')" ]] ||
    fail "the list of installed programs shows version '$version'"

echo "-- the installed syscfg runs, the installed editor starts and shows its window"
said="$(run "$wine" "$(windows_path "$drive_c/$folder/syscfg.exe")" --version | tr -d '\r')"
[[ "$said" == *"$version"* ]] || fail "syscfg --version says '$said'"
run "$wine" "$(windows_path "$drive_c/$folder/syseditor.exe")" >"$work/editor.log" 2>&1 &
title='Kelvra system.cfg editor v1.1 - DO NOT MODIFY FIRST 3 LINES'
wait_for_window "^$title\$" 60 >/dev/null || {
    cat "$work/editor.log"
    fail "no window titled '$title' within 60 s"
}
run "$wineserver" -k
wait || true

echo "-- the uninstaller, run silently, takes away everything it installed"
run "$wine" "$uninstaller" /S || fail "the uninstaller ended with status $?"
# The uninstaller runs on from a copy of itself in the temporary folder; wait for it to end.
timeout 60 "${as_player[@]}" env WINEPREFIX="$work/prefix" "$wineserver" -w
if run "$wine" reg query "$key" >/dev/null 2>&1; then
    fail "the list of installed programs still shows the editor"
fi
files_of_drive >"$work/files-after"
# All that may stay is the empty folder that copy ran from: Windows lets only an administrator
# schedule its removal for the next start, so NSIS leaves it in the temporary folder.
left="$(comm -13 "$work/files-before" "$work/files-after" | grep -v '^d users/[^/]*/Temp/~nsu[0-9]*\.tmp$' || true)"
[[ -z "$left" ]] || fail "left behind: $left"
echo "-- the zip and the installer hold the programs; install, start and uninstall work"
