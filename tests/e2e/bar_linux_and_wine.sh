#!/usr/bin/env bash
# The Linux editor and the Windows editor under Wine side by side on the X server in DISPLAY: their
# bars and buttons, read back with imagemagick in the same states, differ nowhere but in the
# captions, whose letters each platform draws itself.
#   bar_linux_and_wine.sh SYSEDITOR SYSEDITOR.EXE
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine_test_work.sh"
source "$here/../win32/wine_player.sh"
source "$here/drive_editor.sh"
source "$here/drive_wine_editor.sh"
begin_wine_session

failures=0
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

chmod 755 "$work"
cp "$2" "$work/"
((EUID == 0)) && chown -R 65534:65534 "$work"
title='^Kelvra system.cfg editor v1.1 - DO NOT MODIFY FIRST 3 LINES$'

"$1" >"$work/linux.log" 2>&1 &
pids+=($!)
linux=$(wait_for_window "$title") || fail "the Linux editor did not appear"
xdotool windowmove "$linux" 0 0
start_wine_program "$work/$(basename "$2")" >"$work/wine.log" 2>&1
pids+=($!)
for _ in $(seq $((wait_seconds * 10))); do
    windows=$(visible_windows --name "$title" | grep -vx "$linux" || true)
    [[ -n "$windows" ]] && break
    sleep 0.1
done
wine=$(head -n 1 <<<"$windows")
[[ -n "$wine" ]] || fail "the Windows editor did not appear within ${wait_seconds} s"
xdotool windowmove "$wine" 0 450
sleep 1

# Both bars in the named state, the pointer at the same place over each in turn.
shoot_both() {
    local state=$1 window
    shift
    for window in "$linux" "$wine"; do
        window_geometry "$window"
        "$@" "$X" "$Y"
        sleep 0.5
        import -window "$window" -crop "${WIDTH}x27+0+0" +repage "$work/$state-$window.png"
    done
}
rest() { xdotool mousemove $(($1 + 300)) $(($2 + 200)); }
hover() {
    xdotool mousemove $(($1 + 20)) $(($2 + 14))
    sleep 0.2
    xdotool mousemove $(($1 + 22)) $(($2 + 15))
}
compare_state() {
    local state=$1 mask="$work/$1-mask.png" part box
    convert "$work/$state-$linux.png" "$work/$state-$wine.png" -compose difference -composite \
        -threshold 0 "$mask"
    for part in "Load 0 57" "Save 57 59" "rest 116 $((WIDTH - 116))"; do
        read -r name left width <<<"$part"
        box=$(convert "$mask" -crop "${width}x27+${left}+0" +repage -format '%@' info: 2>/dev/null)
        [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || continue
        local w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
        ((w == 0 || h == 0)) && continue
        # The captions lie between the 4-pixel insets and clear of the outline.
        if [[ "$name" == rest ]] || ((x < 4 || x + w > width - 4 || y < 2 || y + h > 25)); then
            echo "FAIL: $state: the bars differ outside the captions, on $name at $box" >&2
            cp "$mask" "${TMPDIR:-/tmp}/bar_linux_and_wine_$state-mask.png"
            failures=$((failures + 1))
        fi
    done
}

window_geometry "$linux"
rest "$X" "$Y"
shoot_both start rest
compare_state start
shoot_both hovered hover
compare_state hovered
# Pressed on each in turn, released away from the button so that nothing is clicked.
for window in "$linux" "$wine"; do
    window_geometry "$window"
    hover "$X" "$Y"
    xdotool mousedown 1
    sleep 0.5
    import -window "$window" -crop "${WIDTH}x27+0+0" +repage "$work/pressed-$window.png"
    rest "$X" "$Y"
    sleep 0.2
    xdotool mouseup 1
done
compare_state pressed

((failures == 0)) || exit 1
echo "the bars agree outside the captions"
