#!/usr/bin/env bash
# The real editor on the X server in DISPLAY, driven from outside as a user drives it: Load a
# stored file through the real open dialog, type a line, Save, answer the boxes, check the bytes
# on disk; then the running-client warning, and Esc.
#   editor_e2e.sh PATH_TO_SYSEDITOR
set -euo pipefail

editor="$1"
work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    import -window root "$work/../syseditor-e2e-failure.png" 2>/dev/null || true
    exit 1
}

# Stored form: three plain lines, then every byte but the line breaks complemented.
stored() {
    local line count=0
    for line in "$@"; do
        if ((count < 3)); then printf '%s' "$line"; else perl -e 'print ~$ARGV[0]' -- "$line"; fi
        printf '\r\n'
        count=$((count + 1))
    done
}

wait_for_window() { timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
wait_until_gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "window '$1' stayed"
}
click_at() { xdotool mousemove "$1" "$2" click 1; }

config="$work/system.cfg"
stored "[Kelvra]" "version=3" "lang=en" "width=1920" >"$config"

"$editor" >"$work/editor.log" 2>&1 &
pids+=($!)
editor_pid=$!
main=$(wait_for_window '^Kelvra system.cfg editor v1.1 - DO NOT MODIFY FIRST 3 LINES$') ||
    fail "the editor window did not appear"
eval "$(xdotool getwindowgeometry --shell "$main")"
load_x=$((X + 28)) save_x=$((X + 86)) bar_y=$((Y + 13))

open_file() {
    click_at "$load_x" "$bar_y"
    wait_for_window '^Open$' >/dev/null || fail "the open dialog did not appear"
    xdotool type --delay 5 "$1"
    xdotool key Return
    wait_until_gone '^Open$'
}

answer_box() {
    wait_for_window '^syseditor$' >/dev/null || fail "no message box: $1"
    xdotool key Return
    wait_until_gone '^syseditor$'
}

echo "Load, edit and Save"
open_file "$config"
sleep 0.3
if xdotool search --onlyvisible --name '^syseditor$' >/dev/null 2>&1; then
    fail "a box after a good Load"
fi
click_at $((X + 300)) $((Y + 200))
xdotool key ctrl+End
xdotool type --delay 5 "added=1"
click_at "$save_x" "$bar_y"
answer_box "File saved."
cmp "$config" <(stored "[Kelvra]" "version=3" "lang=en" "width=1920" "added=1") ||
    fail "the file does not hold the edited lines in the stored form"

echo "Load with a Kelvra client running"
xmessage -title "KELVRA Client" -geometry +0+0 "game" &
pids+=($!)
wait_for_window '^KELVRA Client$' >/dev/null || fail "the client window did not appear"
open_file "$config"
answer_box "the client warning"
sleep 0.3
if xdotool search --onlyvisible --name '^syseditor$' >/dev/null 2>&1; then
    fail "a second box"
fi

echo "Esc closes the editor"
click_at $((X + 300)) $((Y + 200))
xdotool key Escape
for _ in $(seq 50); do
    kill -0 "$editor_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$editor_pid" 2>/dev/null; then
    fail "Esc did not close the editor"
fi
