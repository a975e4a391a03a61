#!/usr/bin/env bash
# The real editor on the X server in DISPLAY, driven from outside as a user drives it: Load a
# stored file by typing its path into the real open dialog and pressing Enter, type a line at
# once, Save at once, answer the boxes, check the bytes on disk; the same with Ctrl+O and Ctrl+S;
# a second window's Save asked before it overwrites the first one's; then the running-client
# warning, and Esc; last, files handed over on the command line and
# dropped on the window with XDND_DROP. With --window-manager, all of it under openbox.
#   editor_e2e.sh PATH_TO_SYSEDITOR XDND_DROP [--window-manager]
set -euo pipefail

editor="$1"
xdnd_drop="$2"
window_manager="${3:-}"
work="$(mktemp -d)"
pids=()
# Each program is gone when the test ends: a window manager still shutting down would manage the
# windows of the next test that starts and leave them unmapped.
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    local log
    for log in editor openbox; do
        if [[ -s "$work/$log.log" ]]; then
            echo "The output of $log:" >&2
            cat "$work/$log.log" >&2
        fi
    done
    exit 1
}

here="$(dirname "$0")"
source "$here/stored_form.sh"
source "$here/drive_editor.sh"

config="$work/system.cfg"
stored "[Kelvra]" "version=3" "lang=en" "width=1920" >"$config"

# The editor starts only once openbox has finished starting, which openbox tells by running its
# --startup command. Its supporting window (_NET_SUPPORTING_WM_CHECK) comes much earlier, and a
# window mapped between the two stays unmapped: openbox takes the map request in with its own
# start-up's replies and then sleeps until some other event reaches it, which on this server, with
# no one moving the mouse, never comes.
if [[ "$window_manager" == --window-manager ]]; then
    openbox --sm-disable --startup "touch $(printf %q "$work/openbox-started")" \
        >"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [[ -e "$work/openbox-started" ]] && break
        kill -0 "${pids[-1]}" 2>/dev/null || break
        sleep 0.1
    done
    [[ -e "$work/openbox-started" ]] ||
        fail "openbox did not start within 10 s: $(cat "$work/openbox.log")"
fi

"$editor" >"$work/editor.log" 2>&1 &
pids+=($!)
editor_pid=$!
main=$(wait_for_window "^${editor_caption:?}\$") ||
    fail "the editor window did not appear"
take_editor_origin "$main"

# A window manager gives the editor the focus back when a box or the dialog closes; on the bare
# server the test does what it would.
focus_editor() {
    if [[ -n "$window_manager" ]]; then
        wait_for_focus "$main"
    else
        xdotool windowfocus --sync "$main"
        # The server has given the focus; the editor takes a moment to make its window active.
        sleep 0.3
    fi
}

# The dialog's completion list is open when Enter confirms the name; nothing of the dialog may
# stay, and the very next keys and click, as soon as the editor has the focus, must reach it.
echo "Load, edit and Save"
open_file "$config"
# A window manager hands the focus back to the editor; without one, keys go to the window under
# the pointer, which rests on the editor's Load button.
if [[ -n "$window_manager" ]]; then
    wait_for_focus "$main"
fi
xdotool key ctrl+End
xdotool type --delay 5 "added=1"
click_save
answer_box "File saved."
only_windows_shown "$editor_pid" "$main"
no_box_follows "File saved."
cmp "$config" <(stored "[Kelvra]" "version=3" "lang=en" "width=1920" "added=1") ||
    fail "the file does not hold the edited lines in the stored form; it holds:
$(decoded "$config")"

echo "Ctrl+O loads, Ctrl+S saves and the text area keeps the focus; Shift or Alt make other keys"
focus_editor
open_file "$config" press_load_key
focus_editor
xdotool key ctrl+End
xdotool type --delay 5 "keys=1"
xdotool key ctrl+shift+s ctrl+alt+s
no_box_follows "Ctrl+Shift+S and Ctrl+Alt+S"
cmp "$config" <(stored "[Kelvra]" "version=3" "lang=en" "width=1920" "added=1") ||
    fail "Ctrl+Shift+S or Ctrl+Alt+S saved"
xdotool key ctrl+s
answer_box "File saved."
no_box_follows "File saved."
focus_editor
xdotool key Return
xdotool type --delay 5 "more=2"
xdotool key ctrl+s
answer_box "File saved."
cmp "$config" <(stored "[Kelvra]" "version=3" "lang=en" "width=1920" "added=1" "keys=1" \
    "more=2") || fail "the file does not hold the lines saved with Ctrl+S"

echo "Two windows on one file: the second Save asks before overwriting the first one's edit"
"$editor" >"$work/second.log" 2>&1 &
pids+=($!)
second_pid=$!
second=""
for _ in $(seq $((wait_seconds * 10))); do
    second="$(visible_windows --all --pid "$second_pid" --name "^Kelvra system.cfg editor" | head -n 1)"
    [[ -n "$second" ]] && break
    sleep 0.1
done
[[ -n "$second" ]] || fail "the second editor window did not appear"
# Beside the first window, so that each can be clicked.
xdotool windowmove "$second" 700 0
for _ in $(seq $((wait_seconds * 10))); do
    take_editor_origin "$second"
    ((EDITOR_X >= 650)) && break
    sleep 0.1
done
((EDITOR_X >= 650)) || fail "the second editor window did not move"
open_file "$config"
take_editor_origin "$main"
click_text
# The first window's text ends in the line typed before.
xdotool key ctrl+End Return
xdotool type --delay 5 "first=1"
click_save
answer_box "File saved."
take_editor_origin "$second"
click_text
xdotool key ctrl+End
xdotool type --delay 5 "second=1"
stored "[Kelvra]" "version=3" "lang=en" "width=1920" "added=1" "keys=1" "more=2" "first=1" \
    >"$work/first_edit"
click_save
# Enter presses No, the default: nothing is written and no other box follows.
answer_box "the question whether to overwrite"
no_box_follows "No"
cmp "$config" "$work/first_edit" || fail "No did not keep the first window's edit"
only_windows_shown "$second_pid" "$second"
# Asked again, Yes overwrites.
click_save
answer_one_box "the question on the second Save" alt+y
answer_box "File saved."
cmp "$config" <(stored "[Kelvra]" "version=3" "lang=en" "width=1920" "added=1" "keys=1" \
    "more=2" "second=1") ||
    fail "Yes did not save the second window's text"
kill "$second_pid"
take_editor_origin "$main"

echo "Load with a Kelvra client running"
xmessage -title "KELVRA Client" -geometry +0+0 "game" &
pids+=($!)
client_pid=$!
wait_for_window '^KELVRA Client$' >/dev/null || fail "the client window did not appear"
open_file "$config"
answer_box "the client warning"
no_box_follows "the client warning"

echo "Esc closes the editor"
click_text
xdotool key Escape
for _ in $(seq $((wait_seconds * 10))); do
    kill -0 "$editor_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$editor_pid" 2>/dev/null; then
    fail "Esc did not close the editor within ${wait_seconds} s"
fi

# Ctrl+End, a line typed and ended, Ctrl+S and the box: the way to see what the editor has loaded.
add_line_and_save() {
    click_text
    focus_editor
    xdotool key ctrl+End
    xdotool type --delay 5 "$1"
    xdotool key Return ctrl+s
    answer_box "File saved."
}

start_editor() {
    "$editor" "$@" >>"$work/editor.log" 2>&1 &
    pids+=($!)
    editor_pid=$!
}

drop_files() { "$xdnd_drop" "$main" $((EDITOR_X + 300)) $((EDITOR_Y + 200)) "$@"; }

echo "A file named on the command line loads as if chosen, the client warning first"
start_editor "$config"
answer_box "the client warning"
main=$(wait_for_window "^${editor_caption:?}\$") ||
    fail "the editor window did not appear"
no_box_follows "the client warning"
take_editor_origin "$main"
add_line_and_save "argument=1"
cmp "$config" <(stored "[Kelvra]" "version=3" "lang=en" "width=1920" "added=1" "keys=1" \
    "more=2" "second=1" "argument=1") ||
    fail "the file named on the command line was not the one loaded"

echo "A file dropped on the window loads as if chosen, the client warning first"
dropped="$work/dropped system.cfg"
stored "[Kelvra]" "dropped=1" >"$dropped"
drop_files "$dropped" || fail "the editor did not take the dropped file"
answer_box "the client warning"
no_box_follows "the client warning"
add_line_and_save "saved=1"
cmp "$dropped" <(stored "[Kelvra]" "dropped=1" "saved=1") ||
    fail "the dropped file was not the one loaded"

echo "Two files or a folder dropped: one box, nothing loaded"
kill "$client_pid"
wait_until_gone '^KELVRA Client$'
for handed in "$config|$dropped" "$work"; do
    IFS='|' read -r -a files <<<"$handed"
    drop_files "${files[@]}" || fail "the editor did not take the drop of ${files[*]}"
    answer_box "the refusal of ${files[*]}"
    no_box_follows "the refusal of ${files[*]}"
done
add_line_and_save "still=1"
cmp "$dropped" <(stored "[Kelvra]" "dropped=1" "saved=1" "still=1") ||
    fail "a refused drop changed the file being edited"
kill "$editor_pid"

echo "A missing file named on the command line: the not-found message, then the read failure"
start_editor "$work/missing.cfg"
answer_one_box "the not-found message"
answer_box "Error while reading the config file."
no_box_follows "the read failure"
[[ ! -e "$work/missing.cfg" ]] || fail "the missing file was made"
kill "$editor_pid"

echo "Ctrl+S before any Load shows nothing and writes nothing"
start_editor
main=$(wait_for_window "^${editor_caption:?}\$") ||
    fail "the editor window did not appear"
take_editor_origin "$main"
click_text
focus_editor
xdotool type --delay 5 "typed=1"
xdotool key ctrl+s
no_box_follows "Ctrl+S before any Load"
cmp "$config" <(stored "[Kelvra]" "version=3" "lang=en" "width=1920" "added=1" "keys=1" \
    "more=2" "second=1" "argument=1") || fail "Ctrl+S before any Load changed a file"
