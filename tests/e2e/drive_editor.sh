# Drives the editor on the X server in DISPLAY as a user would, with xdotool. Sourced; the caller
# defines fail MESSAGE and sets EDITOR_X and EDITOR_Y to the window's top-left corner.

wait_for_window() { timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }

wait_until_gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "window '$1' stayed"
}

click_at() { xdotool mousemove "$1" "$2" click 1; }

click_load() { click_at $((EDITOR_X + 28)) $((EDITOR_Y + 13)); }
click_save() { click_at $((EDITOR_X + 86)) $((EDITOR_Y + 13)); }
click_text() { click_at $((EDITOR_X + 300)) $((EDITOR_Y + 200)); }

# Types the path into the open dialog and confirms it. The dialog's completion list pops up as
# the name is typed; with no window manager to take it away, Esc closes it first.
open_file() {
    click_load
    wait_for_window '^Open$' >/dev/null || fail "the open dialog did not appear"
    xdotool type --delay 5 "$1"
    sleep 0.3
    if xdotool search --onlyvisible --name '^syseditor$' >/dev/null 2>&1; then
        xdotool key Escape
        wait_until_gone '^syseditor$'
    fi
    xdotool key Return
    wait_until_gone '^Open$'
}

# Message boxes carry the program's title; Enter answers them.
answer_box() {
    wait_for_window '^syseditor$' >/dev/null || fail "no message box: $1"
    xdotool key Return
    wait_until_gone '^syseditor$'
}

no_box_follows() {
    sleep 0.3
    if xdotool search --onlyvisible --name '^syseditor$' >/dev/null 2>&1; then
        fail "a box after $1"
    fi
}
