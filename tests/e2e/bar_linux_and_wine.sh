#!/usr/bin/env bash
# The Linux editor and the Windows editor under Wine side by side on the X server in DISPLAY: their
# bars and buttons, the text area's frame and scroll bar, and the message box's push button, read
# back with imagemagick in the same states, differ nowhere but in the letters, which each platform
# draws itself.
#   bar_linux_and_wine.sh SYSEDITOR SYSEDITOR.EXE
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine_test_work.sh"
source "$here/../win32/wine_player.sh"
source "$here/drive_editor.sh"
# Each editor opens its file with its own side's steps.
eval "$(declare -f open_file | sed '1s/^open_file/open_file_linux/')"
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
title="^${editor_caption:?}\$"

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
# Pressed on each in turn, dragged off and released away from the button so that nothing is
# clicked.
for window in "$linux" "$wine"; do
    window_geometry "$window"
    hover "$X" "$Y"
    xdotool mousedown 1
    sleep 0.5
    import -window "$window" -crop "${WIDTH}x27+0+0" +repage "$work/pressed-$window.png"
    rest "$X" "$Y"
    sleep 0.5
    import -window "$window" -crop "${WIDTH}x27+0+0" +repage "$work/dragged-off-$window.png"
    xdotool mouseup 1
done
compare_state pressed
compare_state dragged-off
# Held but dragged off, Load looks as it did at the start.
for window in "$linux" "$wine"; do
    if ! compare -metric AE "$work/start-$window.png" "$work/dragged-off-$window.png" null: \
        2>/dev/null; then
        echo "FAIL: window $window: Load held but dragged off differs from Load at the start" >&2
        failures=$((failures + 1))
    fi
done

echo "The text area's frame and scroll bar"
# Both texts are empty; only a caret may show, in the first line's corner.
for window in "$linux" "$wine"; do
    window_geometry "$window"
    rest "$X" "$Y"
    sleep 0.5
    import -window "$window" -crop "${WIDTH}x$((HEIGHT - 27))+0+27" +repage "$work/text-$window.png"
done
convert "$work/text-$linux.png" "$work/text-$wine.png" -compose difference -composite \
    -threshold 0 -fill black -draw "rectangle 2,2 40,24" "$work/text-mask.png"
differing=$(convert "$work/text-mask.png" -format '%[fx:round(mean*w*h)]' info:)
if ((differing != 0)); then
    cp "$work/text-mask.png" "${TMPDIR:-/tmp}/bar_linux_and_wine_text-mask.png"
    echo "FAIL: the text areas' frames or scroll bars differ in $differing pixels, at" \
        "$(convert "$work/text-mask.png" -format '%@' info:)" >&2
    failures=$((failures + 1))
fi

echo "The message box's push button"
# The box's button, found by its outer border, in the window of the box on screen.
declare -A button
find_button() {
    local box=$1 shot=$2 found
    import -window "$box" "$shot"
    found=$(convert "$shot" -fill black +opaque '#101927' -fill white -opaque '#101927' \
        -format '%@' info:)
    [[ "$found" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] ||
        fail "no push button with the style's border in the box: '$found'"
    button[w]=${BASH_REMATCH[1]} button[h]=${BASH_REMATCH[2]}
    button[x]=${BASH_REMATCH[3]} button[y]=${BASH_REMATCH[4]}
}
# Shoots the box's button in each state, the pointer at the same place over each box's button:
# away from it, over it, pressed on it, and still held but dragged off it.
shoot_box_button() {
    local side=$1 box state
    box=$(wait_for_window '^syseditor$') || fail "no message box from the $side editor"
    sleep 0.5
    window_geometry "$box"
    local box_x=$X box_y=$Y
    find_button "$box" "$work/box-$side.png"
    echo "$side: the button is ${button[w]}x${button[h]} at ${button[x]},${button[y]}"
    local centre_x=$((box_x + button[x] + button[w] / 2))
    local centre_y=$((box_y + button[y] + button[h] / 2))
    local off_x=$((box_x + 4)) off_y=$((box_y + 4))
    for state in away hovered pressed dragged-off; do
        case $state in
            away) xdotool mousemove "$off_x" "$off_y" ;;
            hovered)
                xdotool mousemove "$centre_x" "$centre_y"
                sleep 0.2
                xdotool mousemove $((centre_x + 1)) $((centre_y + 1))
                ;;
            pressed) xdotool mousedown 1 ;;
            dragged-off)
                xdotool mousemove $((centre_x + button[w])) "$centre_y"
                sleep 0.2
                xdotool mousemove "$off_x" "$off_y"
                ;;
        esac
        sleep 0.5
        import -window "$box" -crop "${button[w]}x${button[h]}+${button[x]}+${button[y]}" +repage \
            "$work/button-$state-$side.png"
    done
    # Released off the button: no click, the box stays until Enter.
    xdotool mouseup 1
    sleep 0.2
    focus "$box"
    xdotool key Return
    wait_until_window_gone "$box" "the $side box"
    box=$(wait_for_window '^syseditor$') || fail "no second message box from the $side editor"
    focus "$box"
    xdotool key Return
    wait_until_window_gone "$box" "the second $side box"
}
# The letters lie in the middle of the face, clear of the border and the face's sides.
compare_button() {
    local state=$1 mask="$work/button-$1-mask.png" box
    convert "$work/button-$state-linux.png" "$work/button-$state-wine.png" \
        -compose difference -composite -threshold 0 "$mask"
    box=$(convert "$mask" -format '%@' info:)
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 0
    local w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
    ((w == 0 || h == 0)) && return 0
    if ((x < 8 || x + w > button[w] - 8 || y < 4 || y + h > button[h] - 4)); then
        echo "FAIL: the message box's button, $state: the two differ outside the caption," \
            "at $box" >&2
        cp "$mask" "${TMPDIR:-/tmp}/bar_linux_and_wine_button-$state-mask.png"
        failures=$((failures + 1))
    fi
}

window_geometry "$linux"
take_editor_origin "$linux"
open_file_linux "$work/missing.cfg"
shoot_box_button linux
linux_button="${button[w]}x${button[h]}"
window_geometry "$wine"
take_editor_origin "$wine"
open_file "Z:${work//\//\\}\\missing.cfg"
shoot_box_button wine
if [[ "${button[w]}x${button[h]}" != "$linux_button" ]]; then
    echo "FAIL: the message boxes' buttons differ in size: $linux_button on Linux," \
        "${button[w]}x${button[h]} under Wine" >&2
    failures=$((failures + 1))
else
    for state in away hovered pressed dragged-off; do
        compare_button "$state"
    done
fi
# Dragged off while held, the button shows the face it shows with the pointer away.
for side in linux wine; do
    if ! compare -metric AE "$work/button-away-$side.png" "$work/button-dragged-off-$side.png" \
        null: 2>/dev/null; then
        echo "FAIL: $side: the button held but dragged off differs from the button left alone" >&2
        failures=$((failures + 1))
    fi
done

((failures == 0)) || exit 1
echo "the bars, the text areas and the message boxes' buttons agree outside the letters"
