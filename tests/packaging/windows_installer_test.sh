#!/usr/bin/env bash
# The Windows downloads, as a player uses them, under Wine on the X server in DISPLAY, as an
# ordinary user when the tests run as root. The zip holds the editor, syscfg and the helper they
# start with an administrator's rights beside the read-me, and they need nothing but Windows' own
# DLLs. The installer, run silently, puts the same programs into the user's own programs folder
# with a Start-menu entry and an entry in the list of installed programs, and nowhere else; the
# installed editor starts and shows its window, the installed syscfg runs; the uninstaller takes
# away every file, the entry and the Start-menu entry again.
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
player_uid="$EUID"
if ((EUID == 0)); then
    as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    player_uid=65534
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
[[ "$(unzip -Z1 "$zip" | sort)" == "$(printf '%s\n' "$name/" "$name/LICENSE.txt" "$name/README.txt" "$name/syscfg.exe" "$name/syseditor-replace.exe" "$name/syseditor.exe")" ]] ||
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
for file in "$folder/syseditor.exe" "$folder/syscfg.exe" "$folder/syseditor-replace.exe" \
    "$folder/README.txt" "$folder/LICENSE.txt" \
    "$folder/uninstall.exe" "$shortcut"; do
    [[ -f "$drive_c/$file" ]] || fail "not installed: $file"
done
outside="$(grep -v "^$user_folder/" "$work/added" || true)"
[[ -z "$outside" ]] || fail "the installer wrote outside the user's own folder: $outside"
for program in syseditor.exe syscfg.exe syseditor-replace.exe README.txt LICENSE.txt; do
    cmp -s "$unpacked/$program" "$drive_c/$folder/$program" || fail "the installed $program is not the zip's"
done
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\syseditor'
uninstaller="$(windows_path "$drive_c/$folder/uninstall.exe")"
run "$wine" reg query "$key" /v UninstallString | grep -qF "\"$uninstaller\"" ||
    fail "the list of installed programs does not offer the uninstaller"
version="$(run "$wine" reg query "$key" /v DisplayVersion | tr -d '\r' | awk '/DisplayVersion/ {print $3}')"
[[ "$version" == "$(basename "$name" -windows-x64 | sed 's/^syseditor-//')" ]] ||
    fail "the list of installed programs shows version '$version'"

publisher="$(run "$wine" reg query "$key" /v Publisher | tr -d '\r' | sed -n 's/.*REG_SZ *//p')"
[[ "$publisher" == syseditor ]] || fail "the list of installed programs shows publisher '$publisher'"
if run "$wine" reg query 'HKCU\Environment' /v Path 2>/dev/null | grep -qiF "$(windows_path "$drive_c/$folder")"; then
    fail "a silent installation without /ADDTOPATH put syscfg on the PATH"
fi

echo "-- every program says what it is: version information read back"
# The strings of a version block, one "Key=Value" a line, and its numeric versions.
version_strings() {
    wrestool -x --raw --type=16 "$1" | strings -el | awk 'NR > 1 {print previous "=" $0} {previous = $0}'
}
numeric_version() {
    local hex fixed
    hex="$(wrestool -x --raw --type=16 "$1" | od -An -v -tx1 | tr -d ' \n')"
    fixed="${hex#*bd04effe}"
    # FILEVERSION and PRODUCTVERSION, each as two little-endian words of 16-bit halves.
    for offset in 8 24; do
        local ms="${fixed:offset:8}" ls="${fixed:offset+8:8}"
        printf '%d.%d.%d.%d ' "0x${ms:6:2}${ms:4:2}" "0x${ms:2:2}${ms:0:2}" "0x${ls:6:2}${ls:4:2}" "0x${ls:2:2}${ls:0:2}"
    done
}
for program in "$unpacked/syseditor.exe" "$unpacked/syscfg.exe" "$unpacked/syseditor-replace.exe" \
    "$installer" "$drive_c/$folder/uninstall.exe"; do
    strings_of="$(version_strings "$program")"
    for expected in "FileVersion=$version" "ProductVersion=$version" "CompanyName=syseditor" \
        "ProductName=Kelvra system.cfg editor" "LegalCopyright=Copyright (c) 2026 the syseditor authors"; do
        grep -qxF "$expected" <<<"$strings_of" ||
            fail "$(basename "$program") lacks $expected in its version block: $(tr '\n' ' ' <<<"$strings_of")"
    done
    grep -q '^FileDescription=.' <<<"$strings_of" || fail "$(basename "$program") has no file description"
    [[ "$(numeric_version "$program")" == "$version.0 $version.0 " ]] ||
        fail "$(basename "$program") has file and product version $(numeric_version "$program")"
done

# The elevation prompt names the helper by its file description, beside its icon.
grep -qxF "FileDescription=Kelvra system.cfg editor: save with administrator rights" \
    <<<"$(version_strings "$unpacked/syseditor-replace.exe")" ||
    fail "syseditor-replace.exe does not say what it asks the rights for"

echo "-- the editor's icon, on the helper too, holds every size Windows shows, made from the one picture"
for program in syseditor.exe syseditor-replace.exe; do
    mkdir "$work/icons-$program"
    wrestool -x --type=group_icon -o "$work/icons-$program" "$unpacked/$program"
    sizes="$(icotool -l "$work/icons-$program"/*.ico | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | tr '\n' ' ')"
    [[ "$sizes" == "16 24 32 48 64 256 " ]] || fail "$program's icon holds the sizes $sizes"
done

echo "-- the helper's manifest asks for the administrator's rights however it is started"
wrestool -x --raw --type=24 "$unpacked/syseditor-replace.exe" |
    grep -q '<requestedExecutionLevel level="requireAdministrator" uiAccess="false"/>' ||
    fail "syseditor-replace.exe's manifest does not ask for the administrator's rights"

echo "-- the installed syscfg runs and its help points at what Windows has"
said="$(run "$wine" "$(windows_path "$drive_c/$folder/syscfg.exe")" --version | tr -d '\r')"
[[ "$said" == *"$version"* ]] || fail "syscfg --version says '$said'"
help="$(run "$wine" "$(windows_path "$drive_c/$folder/syscfg.exe")" --help | tr -d '\r')"
[[ "$help" == *README.txt* && "$help" != *"syscfg(1)"* && "$help" != *"man "* ]] ||
    fail "syscfg --help on Windows ends: $(tail -n 2 <<<"$help")"

echo "-- the installed editor starts and shows its window"
installed_editor="$drive_c/$folder/syseditor.exe"
run "$wine" "$(windows_path "$installed_editor")" >"$work/editor.log" 2>&1 &
editor=$!
title="${editor_caption:?}"
wait_for_window "^$title\$" 60 >/dev/null || {
    cat "$work/editor.log"
    fail "no window titled '$title' within 60 s"
}

# What the installer or the uninstaller could change: every file but the temporary ones, with its
# contents, and the registry's entries of the editor and of the user's environment.
state_of_prefix() {
    (cd "$drive_c" && find . -path '*/Temp' -prune -o -type f -print0 | sort -z | xargs -0 md5sum)
    find "$drive_c" -path '*/Temp' -prune -o -type d -print | sort
    run "$wine" reg query "$key" /s 2>/dev/null | tr -d '\r' || true
    run "$wine" reg query 'HKCU\Environment' 2>/dev/null | tr -d '\r' || true
}
editor_still_running() {
    kill -0 "$editor" 2>/dev/null || fail "the running editor ended during $1"
    wait_for_window "^$title\$" 5 >/dev/null || fail "the running editor's window went away during $1"
    cmp -s "$unpacked/syseditor.exe" "$installed_editor" || fail "the running editor's file changed during $1"
}

echo "-- with the editor running, a silent installation fails and changes nothing"
# The read-me marked, so that a run that replaced it would show.
printf 'marked\r\n' >>"$drive_c/$folder/README.txt"
state_of_prefix >"$work/state-running"
status=0
run "$wine" "$work/setup.exe" /S || status=$?
((status != 0)) || fail "the installer reported success with the editor running"
state_of_prefix >"$work/state-after-install"
diff "$work/state-running" "$work/state-after-install" >&2 || fail "the failed installation changed the above"
editor_still_running "the failed installation"

echo "-- with the editor running, a silent uninstallation fails and changes nothing"
# Run in place (_?=FOLDER), as the launcher it copies itself from hands over its exit status to
# no one. NSIS takes the rest of the command line, blanks and all, for the folder, and a quoted
# argument would carry its quotes in: the command line is written out whole in a batch file.
batch="$drive_c/$user_folder/Temp/uninstall-in-place.bat"
printf '"%s" /S _?=%s\r\nexit /b %%ERRORLEVEL%%\r\n' "$uninstaller" "$(windows_path "$drive_c/$folder")" >"$batch"
chmod 644 "$batch"
status=0
run "$wine" cmd /c "$(windows_path "$batch")" >/dev/null 2>&1 || status=$?
rm "$batch"
((status != 0)) || fail "the uninstaller reported success with the editor running"
state_of_prefix >"$work/state-after-uninstall"
diff "$work/state-running" "$work/state-after-uninstall" >&2 || fail "the failed uninstallation changed the above"
# The same as a user starts it, from its copy in the temporary folder; wineserver -w would wait
# for the editor too, so the copy is watched for by its name.
run "$wine" "$uninstaller" /S || true
for _ in $(seq 600); do
    pgrep -u "$player_uid" -f '~nsu.*\.tmp' >/dev/null || break
    sleep 0.1
done
state_of_prefix >"$work/state-after-uninstall"
diff "$work/state-running" "$work/state-after-uninstall" >&2 || fail "the failed uninstallation changed the above"
editor_still_running "the failed uninstallation"

# Presses Enter in the wizard once a second until the test given holds, as a user presses again
# when a page still being made, or a button not yet enabled, took no key; never into another
# window, such as the running editor's.
press_enter_until() {
    local wizard="$1"
    shift
    for _ in $(seq 60); do
        "$@" >/dev/null && return 0
        if timeout 10 xdotool windowfocus --sync "$wizard" 2>/dev/null; then
            xdotool key Return
        fi
        sleep 1
    done
    "$@" >/dev/null
}
# Prints the box that a wizard with this title shows beside its own window, if any.
question_shown() {
    local box
    box="$(visible_windows --name "$1" | grep -vx "$2" | head -n 1 || true)"
    [[ -n "$box" ]] && echo "$box"
}
process_gone() { ! kill -0 "$1" 2>/dev/null; }
# The uninstaller runs on from a copy of itself in the temporary folder.
uninstaller_gone() { ! pgrep -u "$player_uid" -f '~nsu.*\.tmp' >/dev/null; }

echo "-- with the editor running, the installer run by a user asks to close it; Cancel changes nothing"
run "$wine" "$work/setup.exe" >"$work/setup.log" 2>&1 &
setup=$!
setup_title='^Kelvra system.cfg editor Setup *$'
wizard="$(wait_for_window "$setup_title" 60)" || {
    cat "$work/setup.log"
    fail "the installer's window did not show; windows: $(visible_windows --name . | while read -r w; do xdotool getwindowname "$w"; done | tr '\n' '|')"
}
# Enter takes the folder page's Next, then the components page's Install; the question is a box
# with the installer's title beside its window.
press_enter_until "$wizard" question_shown "$setup_title" "$wizard" ||
    fail "the installer did not ask to close the running editor"
box="$(question_shown "$setup_title" "$wizard")"
timeout 30 xdotool windowfocus --sync "$box" 2>/dev/null || fail "the installer's box took no focus"
xdotool key Escape
# The installer then shows that it stopped; its Close button ends it, unsuccessfully.
press_enter_until "$wizard" process_gone "$setup" || fail "the installer did not end on Close"
status=0
wait "$setup" || status=$?
((status != 0)) || fail "the cancelled installer ended with status 0"
state_of_prefix >"$work/state-after-cancel"
diff "$work/state-running" "$work/state-after-cancel" >&2 || fail "the cancelled installation changed the above"
editor_still_running "the cancelled installation"

echo "-- with the editor running, the uninstaller run by a user asks to close it; Cancel changes nothing"
run "$wine" "$uninstaller" >"$work/uninstall.log" 2>&1 || true
uninstall_title='^Kelvra system.cfg editor Uninstall *$'
wizard="$(wait_for_window "$uninstall_title" 60)" || fail "the uninstaller's window did not show"
# Enter takes the confirmation page's Uninstall.
press_enter_until "$wizard" question_shown "$uninstall_title" "$wizard" ||
    fail "the uninstaller did not ask to close the running editor"
box="$(question_shown "$uninstall_title" "$wizard")"
timeout 30 xdotool windowfocus --sync "$box" 2>/dev/null || fail "the uninstaller's box took no focus"
xdotool key Escape
press_enter_until "$wizard" uninstaller_gone || fail "the uninstaller did not end on Close"
state_of_prefix >"$work/state-after-cancel"
diff "$work/state-running" "$work/state-after-cancel" >&2 || fail "the cancelled uninstallation changed the above"
editor_still_running "the cancelled uninstallation"
run "$wineserver" -k
wait "$editor" || true
editor=""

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

echo "-- /ADDTOPATH puts syscfg on the user's PATH, the uninstaller takes it off again"
run "$wine" reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\keep' /f >/dev/null
run "$wine" "$work/setup.exe" /S /ADDTOPATH || fail "the installer with /ADDTOPATH ended with status $?"
run "$wineserver" -w
path="$(run "$wine" reg query 'HKCU\Environment' /v Path | tr -d '\r' | sed -n 's/.*REG_EXPAND_SZ *//p')"
[[ "$path" == "C:\\keep;$(windows_path "$drive_c/$folder")" ]] || fail "the PATH after /ADDTOPATH is '$path'"
said="$(run "$wine" cmd /c "syscfg --version" | tr -d '\r')"
[[ "$said" == *"$version"* ]] || fail "syscfg is not found on the PATH: '$said'"
run "$wine" "$uninstaller" /S || fail "the uninstaller ended with status $?"
timeout 60 "${as_player[@]}" env WINEPREFIX="$work/prefix" "$wineserver" -w
path="$(run "$wine" reg query 'HKCU\Environment' /v Path | tr -d '\r' | sed -n 's/.*REG_EXPAND_SZ *//p')"
[[ "$path" == 'C:\keep' ]] || fail "the PATH after the uninstallation is '$path'"
echo "-- the zip and the installer hold the programs; install, start, a running editor and uninstall work"
