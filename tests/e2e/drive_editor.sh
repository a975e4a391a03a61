# Drives the editor on the X server in DISPLAY as a user would, with xdotool. Sourced; the caller
# defines fail MESSAGE and sets EDITOR_X and EDITOR_Y with take_editor_origin.

# Long enough for a sanitizer build on a busy machine; a user's machine answers at once.
wait_seconds=30

source "$(dirname "${BASH_SOURCE[0]}")/../support/x_search.sh"

wait_until_gone() {
    for _ in $(seq $((wait_seconds * 10))); do
        window_shown "$1" || return 0
        sleep 0.1
    done
    fail "window '$1' was still there after ${wait_seconds} s"
}

# Sets EDITOR_X and EDITOR_Y to the top-left corner of the window's inside, also when a window
# manager has framed it (xdotool's own geometry is off by the frame then).
take_editor_origin() {
    local info
    info="$(xwininfo -id "$1")"
    EDITOR_X="$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")"
    EDITOR_Y="$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")"
}

click_at() { xdotool mousemove "$1" "$2" click 1; }

click_load() { click_at $((EDITOR_X + 28)) $((EDITOR_Y + 13)); }
click_save() { click_at $((EDITOR_X + 86)) $((EDITOR_Y + 13)); }
click_text() { click_at $((EDITOR_X + 300)) $((EDITOR_Y + 200)); }

# Ctrl+O: the Load key, pressed where the pointer rests.
press_load_key() { xdotool key ctrl+o; }

# Types the path into the open dialog and, a moment later as a user would, confirms it with
# Enter, leaving the field's completion list as it is; returns as soon as the dialog is gone. The
# dialog is opened with a click on Load, or by the command given second (press_load_key).
open_file() {
    local dialog
    "${2:-click_load}"
    dialog=$(wait_for_window '^Open$') || fail "the open dialog did not appear"
    # Keys pressed before a new window has the focus reach the window that had it; a user waits
    # for the dialog's caret.
    wait_for_focus "$dialog"
    xdotool type --delay 5 "$1"
    sleep 0.5
    xdotool key Return
    # When the dialog's completion list opens just as Enter comes, the list takes that Enter to
    # complete the name and the dialog stays; a user sees the dialog and presses Enter again.
    for _ in $(seq 50); do
        window_shown '^Open$' || return 0
        sleep 0.1
    done
    xdotool key Return
    wait_until_gone '^Open$'
}

# Waits until the window has the keyboard focus, as a user sees its caret or its default button.
wait_for_focus() {
    for _ in $(seq $((wait_seconds * 10))); do
        [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]] && return 0
        sleep 0.1
    done
    fail "window $1 did not get the keyboard focus within ${wait_seconds} s"
}

# Fails when the program shows any window besides the given ones, such as a popup of a dialog
# that has closed.
only_windows_shown() {
    local pid="$1" window
    shift
    for window in $(visible_windows --pid "$pid"); do
        [[ " $* " == *" $window "* ]] ||
            fail "a window of the program was left on the screen: $(xwininfo -id "$window" | sed -n 2p)"
    done
}

# Message boxes carry the program's title; Enter answers them.
answer_box() {
    local box
    box=$(wait_for_window '^syseditor$') || fail "no message box: $1"
    wait_for_focus "$box"
    xdotool key Return
    wait_until_gone '^syseditor$'
}

# Answers the box on screen with Enter, or the key given (alt+y: Yes), and waits until that box is
# gone, when the next may follow at once.
answer_one_box() {
    local box
    box=$(wait_for_window '^syseditor$') || fail "no message box: $1"
    wait_for_focus "$box"
    xdotool key "${2:-Return}"
    for _ in $(seq $((wait_seconds * 10))); do
        xwininfo -id "$box" 2>/dev/null | grep -q IsViewable || return 0
        sleep 0.1
    done
    fail "the box '$1' was still there after ${wait_seconds} s"
}

no_box_follows() {
    sleep 0.3
    if window_shown '^syseditor$'; then
        fail "a box after $1"
    fi
}
