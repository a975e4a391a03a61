#!/usr/bin/env bash
# The real editor on the X server in DISPLAY in a Russian locale, as a player there runs it beside
# the game: a file holding Windows-1251 text, as the game under Wine writes it there, is loaded,
# a line of Cyrillic typed, and the save holds both in Windows-1251, byte for byte; a т typed on
# the fourth line or later, which the stored form would turn into a line break, is refused and
# the file left as it was; and a file that a NUL cuts short is saved only after the question. In a
# Japanese locale, the wave dash 〜, which Shift JIS stores only as its twin ～, is saved after the
# question and shown as the twin. The locales are made here, in a folder of the test's own
# (LOCPATH), from the C library's locale sources.
#   editor_code_page_e2e.sh PATH_TO_SYSEDITOR
set -euo pipefail

editor="$1"
work="$(mktemp -d)"
pids=()
spare_keys=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for key in "${spare_keys[@]}"; do xmodmap -e "keycode $key =" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

here="$(dirname "$0")"
source "$here/stored_form.sh"
source "$here/drive_editor.sh"

export LOCPATH="$work/locales"
mkdir "$LOCPATH"
for locale in ru_RU ja_JP; do
    localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8" >/dev/null 2>&1 ||
        [[ -e "$LOCPATH/$locale.UTF-8/LC_CTYPE" ]] ||
        fail "cannot make the locale $locale.UTF-8 (Debian's locales package missing?)"
done

# "Жук" and "Ёлка" in Windows-1251.
beetle=$'\xc6\xf3\xea'
tree=$'\xa8\xeb\xea\xe0'
config="$work/system.cfg"
stored "[Kelvra]" "version=3" "lang=ru" "name=$beetle" >"$config"

# The code page is the locale's, the words English (LC_MESSAGES=C), which the windows are found by
# and answered in here; editor_languages_e2e.sh sees the editor speak the locale's language.
env -u LC_ALL -u LC_CTYPE LC_MESSAGES=C LANG=ru_RU.UTF-8 "$editor" >"$work/editor.log" 2>&1 &
pids+=($!)
main=$(wait_for_window "^${editor_caption:?}\$") ||
    fail "the editor window did not appear"
take_editor_origin "$main"

open_file "$config"
xdotool key ctrl+End
xdotool type --delay 5 "tree="
# Each letter that no key carries gets a spare key of its own, mapped before any is typed, as a
# Russian keyboard layout would: xdotool's own way, one spare key remapped for each letter in turn,
# loses a letter when the editor reads the keyboard map only after the next remapping.
spare_keys=(217 219 222 230 183 184 197 202)
letters=(Cyrillic_IO Cyrillic_el Cyrillic_ka Cyrillic_a Cyrillic_te Cyrillic_EM Cyrillic_i Cyrillic_er)
for i in "${!letters[@]}"; do
    xmodmap -e "keycode ${spare_keys[i]} = ${letters[i]}"
done
xdotool key --delay 50 Cyrillic_IO Cyrillic_el Cyrillic_ka Cyrillic_a
xdotool type --delay 5 " 1"
click_save
answer_box "File saved."
cmp "$config" <(stored "[Kelvra]" "version=3" "lang=ru" "name=$beetle" "tree=$tree 1") ||
    fail "the file does not hold the lines in Windows-1251: $(od -An -tx1 "$config")"
echo "the editor keeps and writes Windows-1251 in the ru_RU locale"

# т is 0xF2 in Windows-1251, which the stored form turns into a line break from the fourth line
# on: the Save is refused, then fails as any failed Save does, and the text stays to be changed.
cp "$config" "$work/saved"
xdotool key Return
xdotool type --delay 5 "word="
xdotool key --delay 50 Cyrillic_te
click_save
answer_one_box "the refusal of т"
answer_box "Edit failed."
no_box_follows "Edit failed."
cmp "$config" "$work/saved" || fail "the refused Save changed the file: $(od -An -tx1 "$config")"
xdotool key BackSpace
xdotool key --delay 50 Cyrillic_EM Cyrillic_i Cyrillic_er
click_save
answer_box "File saved."
cmp "$config" <(stored "[Kelvra]" "version=3" "lang=ru" "name=$beetle" "tree=$tree 1" \
    "word=$(printf '\xcc\xe8\xf0')") ||
    fail "Мир after the refusal was not saved in Windows-1251: $(od -An -tx1 "$config")"
echo "a Save that would turn т into a line break is refused; Мир is saved"

# A file whose text a NUL cuts short: the Load's notice, then Save asks before it drops what
# followed; No (Enter, the default) writes nothing, Yes saves, and the next Save asks no more.
cut="$work/cut.cfg"
perl -e 'print "[Kelvra]\r\nversion=3\r\nlang=ru\r\n", ~"cut=1\0lost", "\r\n"' >"$cut"
cp "$cut" "$work/cut.original"
open_file "$cut"
answer_box "the notice of the NUL"
# Ctrl+S asks as the button does. On the bare server the test gives the editor the focus back, as
# a window manager would when the box closes.
xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key ctrl+s
answer_box "the question whether to save the shortened text"
no_box_follows "No"
cmp "$cut" "$work/cut.original" || fail "No to the question changed the file"
click_save
answer_one_box "the question on the second Save" alt+y
answer_box "File saved."
cmp "$cut" <(stored "[Kelvra]" "version=3" "lang=ru" "cut=1") ||
    fail "Yes did not save the shortened text: $(od -An -tx1 "$cut")"
click_save
answer_box "File saved."
no_box_follows "File saved."
echo "Save asks once before storing text that a NUL cut short"

# The wave dash 〜 (U+301C) typed in a Japanese locale: Save asks whether to store its twin ～
# (U+FF5E), the Shift JIS code 81 60; No (Enter, the default) writes nothing, Yes saves and puts
# the twin into the text, so that the next Save has nothing to ask.
kill "${pids[0]}"
wait_until_gone "^${editor_caption}\$"
japanese="$work/japanese.cfg"
stored "[Kelvra]" "version=3" "lang=ja" >"$japanese"
cp "$japanese" "$work/japanese.original"
env -u LC_ALL -u LC_CTYPE LC_MESSAGES=C LANG=ja_JP.UTF-8 "$editor" >"$work/editor-ja.log" 2>&1 &
pids+=($!)
main=$(wait_for_window "^${editor_caption}\$") || fail "the editor did not appear in ja_JP"
take_editor_origin "$main"
open_file "$japanese"
xdotool key ctrl+End
xdotool type --delay 5 "wave="
xmodmap -e "keycode ${spare_keys[0]} = U301C"
xdotool key --delay 50 U301C
click_save
answer_box "the question whether to store the twin"
no_box_follows "No"
cmp "$japanese" "$work/japanese.original" || fail "No to the twins' question changed the file"
click_save
answer_one_box "the twins' question again" alt+y
answer_box "File saved."
cmp "$japanese" <(stored "[Kelvra]" "version=3" "lang=ja" "wave=$(printf '\x81\x60')") ||
    fail "Yes did not store the twin in Shift JIS: $(od -An -tx1 "$japanese")"
click_save
answer_box "File saved."
no_box_follows "File saved."
echo "Save stores the wave dash as its twin in the ja_JP locale after the question"
