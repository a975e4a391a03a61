#!/usr/bin/env bash
# The real Windows editor under Wine on the X server in DISPLAY, driven from outside as a player
# drives it: Load a stored file through Wine's open dialog with a typed Z:\ path, type a line,
# Save, answer each box, check the bytes on disk; the same with Ctrl+O and Ctrl+S; the question
# when another program changed the file since the Load; a missing file and its two boxes; the
# running-client warning with a window of the game's title open; Esc; files named on the
# command line and dropped on the window with XDND_DROP, which Wine hands the editor as
# WM_DROPFILES; what a screen reader in another process hears of the buttons
# (ACCESSIBLE_BUTTONS.EXE); the question before saving a file that a NUL cut short; last, in a
# Russian locale, a т on the fourth line refused with its reason and the file kept, and Мир saved
# in Windows-1251. As an unprivileged user when run as root, in that user's own Wine prefix.
#   editor_wine_e2e.sh SYSEDITOR.EXE TITLED_WINDOW.EXE WINDOW_TEXTS.EXE XDND_DROP
#                      ACCESSIBLE_BUTTONS.EXE
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine_test_work.sh"
source "$here/../win32/wine_player.sh"
source "$here/stored_form.sh"
source "$here/drive_editor.sh"
source "$here/drive_wine_editor.sh"
begin_wine_session

fail() {
    echo "FAIL: $*" >&2
    import -window root "$work/failure.png" 2>/dev/null &&
        cp "$work/failure.png" "${TMPDIR:-/tmp}/editor_wine_e2e_failure.png" &&
        echo "screen at the failure: ${TMPDIR:-/tmp}/editor_wine_e2e_failure.png" >&2
    exit 1
}

# The player's folder, holding the programs and the config file.
chmod 755 "$work"
cp "$1" "$2" "$3" "$5" "$work/"
editor="$work/$(basename "$1")"
client="$work/$(basename "$2")"
WINDOW_TEXTS="$work/$(basename "$3")"
xdnd_drop="$4"
accessible_buttons="$work/$(basename "$5")"
config="$work/system.cfg"
stored "[Kelvra]" "version=3" "lang=en" "width=1920" >"$config"
((EUID == 0)) && chown -R 65534:65534 "$work"
windows_path() { echo "Z:${1//\//\\}"; }

start_wine_program "$editor" >"$work/editor.log" 2>&1
pids+=($!)
editor_pid=$!
main=$(wait_for_window "^${editor_caption:?}\$") ||
    fail "the editor window did not appear"
window_geometry "$main"
EDITOR_X=$X EDITOR_Y=$Y

# Save "available" or "unavailable": what a screen reader hears of the two buttons.
buttons_heard() {
    local heard expected=$'Load: push button, available\nSave: push button, '"$1"
    heard="$(as_player timeout "$wait_seconds" "$wine" "$accessible_buttons" \
        "${editor_caption:?}" | tr -d '\r')" ||
        fail "a screen reader found no editor window"
    [[ "$heard" == "$expected" ]] || fail "a screen reader hears '$heard'; expected '$expected'"
}

echo "A screen reader hears two push buttons by their captions, Save unavailable before a Load"
buttons_heard unavailable

echo "Ctrl+S before any Load shows nothing and writes nothing"
click_text
xdotool key ctrl+s
no_box_follows "Ctrl+S before any Load"
cmp "$config" <(stored "[Kelvra]" "version=3" "lang=en" "width=1920") ||
    fail "Ctrl+S before any Load changed the file"

echo "Load, edit and Save"
open_file "$(windows_path "$config")"
no_box_follows "a good Load"
buttons_heard available
click_text
xdotool key ctrl+End
xdotool type --delay 5 "added=1"
click_save
answer_box "File saved."
no_box_follows "File saved."
cmp "$config" <(stored "[Kelvra]" "version=3" "lang=en" "width=1920" "added=1") ||
    fail "the file does not hold the edited lines in the stored form"

echo "Ctrl+O loads, Ctrl+S saves and the text area keeps the focus; Shift or Alt make other keys"
click_text
open_file "$(windows_path "$config")" press_load_key
no_box_follows "a good Load"
focus "$main"
xdotool key ctrl+End
xdotool type --delay 5 "keys=1"
xdotool key ctrl+shift+s ctrl+alt+s
no_box_follows "Ctrl+Shift+S and Ctrl+Alt+S"
cmp "$config" <(stored "[Kelvra]" "version=3" "lang=en" "width=1920" "added=1") ||
    fail "Ctrl+Shift+S or Ctrl+Alt+S saved"
xdotool key ctrl+s
answer_box "File saved."
focus "$main"
xdotool key Return
xdotool type --delay 5 "more=2"
xdotool key ctrl+s
answer_box "File saved."
cmp "$config" <(stored "[Kelvra]" "version=3" "lang=en" "width=1920" "added=1" "keys=1" \
    "more=2") || fail "the file does not hold the lines saved with Ctrl+S"

echo "Save after another program changed the file: the question; No keeps that change, Yes saves"
stored "[Kelvra]" "version=3" "lang=en" "width=1920" "added=1" "theirs=1" >"$work/theirs"
cp "$work/theirs" "$config"
question="\"$(windows_path "$config")\" has changed since it was loaded: another program has \
written to it or put another file in its place."$'\n'"Overwrite it with the text shown here?"
for answer in Return y; do
    click_save
    # Enter presses No, the default.
    answer_question "$answer" "$question"
    if [[ "$answer" == Return ]]; then
        no_box_follows "No"
        cmp "$config" "$work/theirs" || fail "No did not keep the other program's change"
    fi
done
answer_box "File saved."
cmp "$config" <(stored "[Kelvra]" "version=3" "lang=en" "width=1920" "added=1" "keys=1" \
    "more=2") || fail "Yes did not save the text shown"

echo "Load of a missing file: two boxes in order, nothing written"
open_file "$(windows_path "$work/missing.cfg")"
answer_box "system.cfg file not found, make sure Kelvra path is correctly set"
answer_box "Error while reading the config file."
no_box_follows "the read failure"
[[ ! -e "$work/missing.cfg" ]] || fail "the missing file was made"
cmp "$config" <(stored "[Kelvra]" "version=3" "lang=en" "width=1920" "added=1" "keys=1" \
    "more=2") || fail "the loaded file changed"

echo "A 1 MiB file of 4096-character lines loads and saves byte for byte"
big="$work/big.cfg"
perl -e 'for $i (0..255) { $l = sprintf("k%03d=", $i) . ("x" x 4091);
    print $i < 3 ? $l : ~$l, "\r\n" }' >"$big"
cp "$big" "$work/big.original"
((EUID == 0)) && chown 65534:65534 "$big"
open_file "$(windows_path "$big")"
no_box_follows "a good Load"
click_save
answer_box "File saved."
cmp "$big" "$work/big.original" || fail "saving the big file unchanged changed its bytes"

echo "Load with a Kelvra client running"
start_wine_program "$client" "KELVRA Client" >/dev/null 2>&1
pids+=($!)
client_pid=$!
game=$(wait_for_window '^KELVRA Client$') || fail "the client's window did not appear"
# Out of the way of the editor's buttons.
xdotool windowmove "$game" 1000 800
open_file "$(windows_path "$config")"
answer_box $'Warning: Kelvra client is running\nChanges won\'t take effect if you don\'t close the game before editing.'
no_box_follows "the client warning"

echo "Esc closes the editor"
click_text
xdotool key Escape
deadline=$((SECONDS + wait_seconds))
while kill -0 "$editor_pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.1; done
if kill -0 "$editor_pid" 2>/dev/null; then
    fail "Esc did not close the editor within ${wait_seconds} s"
fi

client_warning=$'Warning: Kelvra client is running\nChanges won\'t take effect if you don\'t close the game before editing.'

# Ctrl+End, a line typed and ended, Ctrl+S and the box: the way to see what the editor has loaded.
add_line_and_save() {
    click_text
    xdotool key ctrl+End
    xdotool type --delay 5 "$1"
    xdotool key Return ctrl+s
    answer_box "File saved."
}

start_editor() {
    start_wine_program "$editor" "$@" >>"$work/editor.log" 2>&1
    pids+=($!)
    editor_pid=$!
}

find_editor() {
    main=$(wait_for_window "^${editor_caption:?}\$") ||
        fail "the editor window did not appear"
    window_geometry "$main"
    EDITOR_X=$X EDITOR_Y=$Y
}

drop_files() { "$xdnd_drop" "$main" $((EDITOR_X + 300)) $((EDITOR_Y + 200)) "$@"; }

echo "A file named on the command line loads as if chosen, the client warning first"
start_editor "$(windows_path "$config")"
answer_box "$client_warning"
no_box_follows "the client warning"
find_editor
add_line_and_save "argument=1"
cmp "$config" <(stored "[Kelvra]" "version=3" "lang=en" "width=1920" "added=1" "keys=1" \
    "more=2" "argument=1") || fail "the file named on the command line was not the one loaded"

echo "A file dropped on the window loads as if chosen, the client warning first"
dropped="$work/dropped system.cfg"
stored "[Kelvra]" "dropped=1" >"$dropped"
((EUID == 0)) && chown 65534:65534 "$dropped"
drop_files "$dropped" || fail "the editor did not take the dropped file"
answer_box "$client_warning"
no_box_follows "the client warning"
add_line_and_save "saved=1"
cmp "$dropped" <(stored "[Kelvra]" "dropped=1" "saved=1") ||
    fail "the dropped file was not the one loaded"

echo "Two files or a folder dropped: one box, nothing loaded"
kill "$client_pid"
drop_files "$config" "$dropped" || fail "the editor did not take the drop of two files"
answer_box "Only one file can be loaded at a time. Nothing was loaded."
no_box_follows "the refusal of two files"
drop_files "$work" || fail "the editor did not take the drop of a folder"
answer_box "\"$(windows_path "$work")\" is not a file. Nothing was loaded."
no_box_follows "the refusal of a folder"
add_line_and_save "still=1"
cmp "$dropped" <(stored "[Kelvra]" "dropped=1" "saved=1" "still=1") ||
    fail "a refused drop changed the file being edited"
kill "$editor_pid"

echo "A missing file named on the command line: the not-found message, then the read failure"
start_editor "$(windows_path "$work/missing.cfg")"
answer_box "system.cfg file not found, make sure Kelvra path is correctly set"
answer_box "Error while reading the config file."
no_box_follows "the read failure"
[[ ! -e "$work/missing.cfg" ]] || fail "the missing file was made"

echo "A file that a NUL cuts short: Save asks first; No writes nothing, Yes saves, then no more"
cut="$work/cut.cfg"
perl -e 'print "[Kelvra]\r\nversion=3\r\nlang=en\r\n", ~"cut=1\0lost", "\r\n"' >"$cut"
cp "$cut" "$work/cut.original"
((EUID == 0)) && chown 65534:65534 "$cut"
find_editor
drop_files "$cut" || fail "the editor did not take the dropped file"
answer_box "The file's text stops at line 4, cut by a NUL character.
Saving would drop everything after it."
question="The file's text stopped at line 4, cut by a NUL character, when it was loaded.
Save the text shown and drop everything the file holds after it?"
focus "$main"
xdotool key ctrl+s
answer_question Return "$question"
no_box_follows "No"
cmp "$cut" "$work/cut.original" || fail "No to the question changed the file"
click_save
answer_question y "$question"
answer_box "File saved."
cmp "$cut" <(stored "[Kelvra]" "version=3" "lang=en" "cut=1") ||
    fail "Yes did not save the shortened text: $(od -An -tx1 "$cut")"
click_save
answer_box "File saved."
no_box_follows "File saved."
kill "$editor_pid"

echo "In a Russian locale: т moved to the fourth line is refused, naming it; Мир is saved in Windows-1251"
export LOCPATH="$work/locales"
mkdir "$LOCPATH"
localedef -i ru_RU -f UTF-8 "$LOCPATH/ru_RU.UTF-8" >/dev/null 2>&1 ||
    [[ -e "$LOCPATH/ru_RU.UTF-8/LC_CTYPE" ]] ||
    fail "cannot make the locale ru_RU.UTF-8 (Debian's locales package missing?)"
chmod -R a+rX "$LOCPATH"
# Мир and т in Windows-1251, in the file's plain header. Wine takes no Cyrillic from xdotool's
# keys, so the test moves the letters to the fourth line with Enter instead of typing them there.
world=$'\xcc\xe8\xf0'
te=$'\xf2'
russian="$work/russian.cfg"
stored "[Kelvra]" "name=$world" "word=$te" >"$russian"
cp "$russian" "$work/russian.original"
((EUID == 0)) && chown 65534:65534 "$russian"
unset LC_ALL LC_CTYPE
# Named on the command line and dropped, the files load without Wine's open dialog, which speaks
# Russian here. The editor's own texts stay English (LANGUAGE), so that the reason reads as above;
# editor_wine_languages.sh shows them in Russian.
LANG=ru_RU.UTF-8 LANGUAGE=en start_editor "$(windows_path "$russian")"
find_editor
no_box_follows "a good Load"
click_text
xdotool key ctrl+Home Return
click_save
answer_box "Line 4 would not come back from the file as it is shown, so nothing was saved:
т (U+0442) would become a line break, since from the fourth line on the stored form turns its code in \
Windows-1251 into one."
answer_box "Edit failed."
no_box_follows "Edit failed."
cmp "$russian" "$work/russian.original" || fail "the refused Save changed the file"
# Without the т, and Мир moved to the fourth line too.
focus "$main"
xdotool key ctrl+End BackSpace BackSpace ctrl+Home Return
click_save
answer_box "File saved."
cmp "$russian" <(stored "" "" "[Kelvra]" "name=$world" "word=") ||
    fail "Мир was not saved in Windows-1251: $(od -An -tx1 "$russian")"
