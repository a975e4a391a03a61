# Drives the Windows editor under Wine on the X server in DISPLAY, with xdotool. Sourced after
# drive_editor.sh, whose clicks it keeps: Wine's X window of the editor is its client area, with a
# window manager or without. Wine is slower to show and take down windows, and with no window
# manager the keyboard goes to the window under the pointer, so each window that is to get keys is
# given the focus first. The caller defines fail MESSAGE and sources wine_player.sh.
#   needs WINDOW_TEXTS: the path of window_texts.exe, copied where the player can run it

wait_until_window_gone() {
    local deadline=$((SECONDS + wait_seconds))
    while xdotool getwindowname "$1" >/dev/null 2>&1 &&
        xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; do
        ((SECONDS < deadline)) || fail "window $1 ($2) still there after ${wait_seconds} s"
        sleep 0.1
    done
}

# Sets X, Y, WIDTH and HEIGHT to the window's place on the screen and its size. xdotool's own
# answer counts a reparenting window manager's frame twice.
window_geometry() {
    local info
    info="$(xwininfo -id "$1")" || fail "window $1 is gone"
    X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

focus() {
    timeout "$wait_seconds" xdotool windowfocus --sync "$1" 2>/dev/null ||
        fail "window $1 did not take the focus within ${wait_seconds} s"
}

# Types the path into Wine's open dialog and confirms it with Enter. The dialog is opened with a
# click on Load, or by the command given second (press_load_key).
open_file() {
    local dialog
    "${2:-click_load}"
    dialog=$(wait_for_window '^Open$') || fail "the open dialog did not appear"
    focus "$dialog"
    xdotool type --delay 5 "$1"
    xdotool key Return
    wait_until_window_gone "$dialog" "the open dialog"
}

# The texts inside the message box on screen, CR LF inside a text kept as a line break.
box_texts() {
    local texts
    texts="$(as_player timeout "$wait_seconds" "$wine" "$WINDOW_TEXTS" syseditor)" ||
        fail "no window 'syseditor' to read within ${wait_seconds} s"
    tr -d '\r' <<<"$texts"
}

# Waits for the next message box, checks that it holds exactly the text given (lines joined by
# \n) and one button, "OK", and answers it with Enter.
answer_box() {
    local box texts
    box=$(wait_for_window '^syseditor$') || fail "no message box; expected: $1"
    texts="$(box_texts)"
    if [[ "$texts" != "$1"$'\nOK' ]]; then
        fail "the message box holds '$texts'; expected '$1' and an OK button"
    fi
    focus "$box"
    xdotool key Return
    wait_until_window_gone "$box" "the box '$1'"
}

no_box_follows() {
    sleep 1
    if window_shown '^syseditor$'; then
        fail "a box after $1: '$(box_texts)'"
    fi
}

# Waits for the question box, checks that it asks exactly the question given and answers it with
# the key given: Return for No, the default, or y for Yes.
answer_question() {
    local box texts
    box=$(wait_for_window '^syseditor$') || fail "no question; expected: $2"
    texts="$(box_texts)"
    [[ "$texts" == "$2"$'\n&Yes\n&No' ]] || fail "the question holds '$texts'; expected '$2'"
    focus "$box"
    xdotool key "$1"
    wait_until_window_gone "$box" "the question"
}
