# Finding windows on the X server in DISPLAY with xdotool. Sourced.
#
# xdotool asks the server about every window it walks past, and Xlib's default error handler ends
# it when one of them closes in between (BadWindow): such a search found nothing it can vouch for,
# neither a window nor its absence, and is made again. A dialog closing or a popup going away while
# the next window is looked for is the normal course of driving a program.

# The editor's window caption, printed from the program's own constant by the program that CTest
# and scripts/test.sh name in SYSEDITOR_WINDOW_CAPTION_PROGRAM (tests/support/window_caption.cpp).
# A script that looks for the editor's window uses it as ${editor_caption:?}, which ends the script
# when no such program was named.
if [[ -n "${SYSEDITOR_WINDOW_CAPTION_PROGRAM:-}" ]]; then
    editor_caption="$("$SYSEDITOR_WINDOW_CAPTION_PROGRAM")"
fi

# The ids of the visible windows that match xdotool search's ARGS, one a line; nothing when none.
visible_windows() {
    local errors windows answered=""
    errors="$(mktemp)"
    for _ in $(seq 50); do
        windows="$(xdotool search --onlyvisible "$@" 2>"$errors")" || true
        if ! grep -q 'X Error' "$errors"; then
            answered=yes
            break
        fi
        windows=""
        sleep 0.05
    done
    rm -f "$errors"
    [[ -n "$answered" ]] || echo "xdotool search $* kept failing on windows that went away" >&2
    [[ -z "$windows" ]] || printf '%s\n' "$windows"
}

window_shown() { [[ -n "$(visible_windows --name "$1")" ]]; }

# The first visible window whose name matches PATTERN; fails, saying so, when none appeared within
# SECONDS.
wait_for_window() {
    local pattern="$1" seconds="${2:-$wait_seconds}" window deadline
    deadline=$((SECONDS + seconds))
    while :; do
        window="$(visible_windows --name "$pattern" | head -n 1)"
        if [[ -n "$window" ]]; then
            echo "$window"
            return 0
        fi
        if ((SECONDS >= deadline)); then
            echo "no window named '$pattern' appeared within ${seconds} s" >&2
            return 1
        fi
        sleep 0.1
    done
}
