#!/usr/bin/env bash
# The real editor on the X server in DISPLAY, driven from outside as a user drives it: Load a
# stored file by typing its path into the real open dialog and pressing Enter, type a line at
# once, Save at once, answer the boxes, check the bytes on disk; then the running-client warning,
# and Esc. With --window-manager, all of it under openbox.
#   editor_e2e.sh PATH_TO_SYSEDITOR [--window-manager]
set -euo pipefail

editor="$1"
window_manager="${2:-}"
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

if [[ "$window_manager" == --window-manager ]]; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        kill -0 "${pids[-1]}" 2>/dev/null || break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        fail "openbox did not start within 10 s: $(cat "$work/openbox.log")"
fi

"$editor" >"$work/editor.log" 2>&1 &
pids+=($!)
editor_pid=$!
main=$(wait_for_window '^Kelvra system.cfg editor v1.1 - DO NOT MODIFY FIRST 3 LINES$') ||
    fail "the editor window did not appear"
take_editor_origin "$main"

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

echo "Load with a Kelvra client running"
xmessage -title "KELVRA Client" -geometry +0+0 "game" &
pids+=($!)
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
