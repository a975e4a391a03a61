#!/usr/bin/env bash
# The Windows editor's pixels under Wine on the X server in DISPLAY, read back with imagemagick:
# the bar and the buttons in each state equal, outside the captions, the picture of the shared
# glass code that the Linux window shows too (written by glass_reference.exe); the text area's
# colours and two-pixel border; the message box's body.
#   editor_wine_looks.sh SYSEDITOR.EXE GLASS_REFERENCE.EXE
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
check() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

chmod 755 "$work"
cp "$1" "$2" "$work/"
editor="$work/$(basename "$1")"
reference="$work/$(basename "$2")"
((EUID == 0)) && chown -R 65534:65534 "$work"

start_wine_program "$editor" >"$work/editor.log" 2>&1
pids+=($!)
main=$(wait_for_window "^${editor_caption:?}\$") ||
    fail "the editor window did not appear"
window_geometry "$main"
EDITOR_X=$X EDITOR_Y=$Y
bar_width=$WIDTH

pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info:; }

# Lets the window repaint before it is read.
shoot() {
    sleep 0.5
    import -window "$main" "$work/$1.png"
}

# Where each window's picture differs from the shared picture, as white on black.
difference_mask() {
    as_player timeout "$wait_seconds" "$wine" "$reference" "$2" "$3" "$bar_width" \
        "Z:${work//\//\\}\\$1-reference.ppm" || fail "glass_reference.exe failed"
    convert "$work/$1.png" -crop "${bar_width}x27+0+0" +repage "$work/$1-bar.png"
    convert "$work/$1-reference.ppm" "$work/$1-bar.png" -compose difference -composite \
        -threshold 0 "$work/$1-mask.png"
}

# The box around a button's differing pixels at start-up: its caption with the halo. It must keep
# clear of the button's outline and of the 4-pixel insets.
declare -A caption
caption_box() {
    local name=$1 left=$2 width=$3 box
    box=$(convert "$work/start-mask.png" -crop "${width}x27+${left}+0" +repage -format '%@' info:)
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] ||
        fail "no caption found on $name: '$box'"
    local w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
    if ((x < 4 || x + w > width - 4 || y < 2 || y + h > 25)); then
        check "the caption of $name reaches the button's edge: ${box}"
    fi
    # Pressed moves the caption one pixel right and down.
    caption[$name]="$((left + x)),$y $((left + x + w)),$((y + h))"
}

# Counts the differing pixels that lie outside both captions.
differing_outside_captions() {
    convert "$work/$1-mask.png" -fill black \
        -draw "rectangle ${caption[Load]}" -draw "rectangle ${caption[Save]}" \
        -format '%[fx:round(mean*w*h)]' info:
}

compare_bar() {
    local name=$1 load=$2 save=$3 count
    shoot "$name"
    difference_mask "$name" "$load" "$save"
    count=$(differing_outside_captions "$name")
    if ((count != 0)); then
        cp "$work/$name-mask.png" "${TMPDIR:-/tmp}/editor_wine_looks_$name-mask.png"
        check "$name: $count pixels of the bar differ from the shared picture (Load $load, Save" \
            "$save); mask in ${TMPDIR:-/tmp}/editor_wine_looks_$name-mask.png"
    fi
}

echo "The bar and the buttons"
xdotool mousemove $((EDITOR_X + 300)) $((EDITOR_Y + 200))
shoot start
difference_mask start normal disabled
caption_box Load 0 57
caption_box Save 57 59
for name in Load Save; do
    read -r top_left bottom_right <<<"${caption[$name]}"
    caption[$name]="$top_left $((${bottom_right%,*} + 1)),$((${bottom_right#*,} + 1))"
done
[[ "$(differing_outside_captions start)" == 0 ]] ||
    check "at start-up the bar differs from the shared picture outside the captions"
track=$(pixel "$work/start.png" $((WIDTH - 10)) 177)
[[ "$track" == 020408 ]] || check "scroll bar track at start-up: #$track, expected #020408"

# Entering gives Normal; moving within gives Hovered.
xdotool mousemove $((EDITOR_X + 20)) $((EDITOR_Y + 14))
sleep 0.2
xdotool mousemove $((EDITOR_X + 22)) $((EDITOR_Y + 15))
compare_bar hovered hovered disabled

xdotool mousedown 1
compare_bar pressed pressed disabled
# Released away from the button: no click, Normal.
xdotool mousemove $((EDITOR_X + 300)) $((EDITOR_Y + 200))
sleep 0.2
xdotool mouseup 1
compare_bar released normal disabled

# After a click the pointer rests over Load, which shows Normal until it moves.
xdotool mousemove $((EDITOR_X + 22)) $((EDITOR_Y + 15))
sleep 0.2
xdotool click 1
dialog=$(wait_for_window '^Open$') || fail "the open dialog did not appear"
focus "$dialog"
xdotool key Escape
wait_until_window_gone "$dialog" "the open dialog"
compare_bar clicked normal disabled

echo "The text area"
xdotool mousemove $((EDITOR_X + 300)) $((EDITOR_Y + 200)) click 1
xdotool type --delay 5 "MMMM WWWW"
shoot text
# The layout puts the text area below the bar, over the rest of the window.
memo_top=27
memo_bottom=$((HEIGHT - 1))
for place in "0 $((memo_top + 150)) 183153 left outer border" \
    "1 $((memo_top + 150)) 04060C left inner border" \
    "300 $memo_top 183153 top outer border" \
    "300 $((memo_top + 1)) 04060C top inner border" \
    "300 $memo_bottom 183153 bottom outer border" \
    "300 $((memo_bottom - 1)) 04060C bottom inner border" \
    "300 $((memo_top + 150)) 04070E background" \
    "2 $((memo_bottom - 2)) 04070E background in the corner" \
    "$((WIDTH - 10)) $((memo_top + 150)) 020408 scroll bar track, after typing,"; do
    read -r x y expected what <<<"$place"
    actual=$(pixel "$work/text.png" "$x" "$y")
    [[ "$actual" == "$expected" ]] || check "text area $what at ($x, $y): #$actual, expected #$expected"
done
white=$(convert "$work/text.png" -crop "200x20+2+$((memo_top + 2))" +repage -fill black \
    +opaque '#FFFFFF' -format '%[fx:round(mean*w*h)]' info:)
((white > 0)) || check "the typed text shows no #FFFFFF pixel"
arrow=$(convert "$work/text.png" -crop "20x20+$((WIDTH - 20))+$((memo_top + 2))" +repage \
    -fill black +opaque '#4C6D8F' -format '%[fx:round(mean*w*h)]' info:)
((arrow > 0)) || check "after typing, the scroll bar's upper arrow shows no #4C6D8F pixel"

echo "The message box"
open_file "Z:${work//\//\\}\\missing.cfg"
box=$(wait_for_window '^syseditor$') || fail "no message box"
sleep 0.5
import -window "$box" "$work/box.png"
window_geometry "$box"
for place in "2 2" "$((WIDTH - 3)) 2" "2 $((HEIGHT - 3))" "$((WIDTH - 3)) $((HEIGHT - 3))"; do
    read -r x y <<<"$place"
    actual=$(pixel "$work/box.png" "$x" "$y")
    [[ "$actual" == 010101 ]] || check "message box body at ($x, $y): #$actual, expected #010101"
done

focus "$box"
xdotool key Return
wait_until_window_gone "$box" "the not-found box"
box=$(wait_for_window '^syseditor$') || fail "no second message box"
focus "$box"
xdotool key Return
wait_until_window_gone "$box" "the read-failure box"

echo "Save, once a Load has enabled it"
printf 'a\r\nb\r\nc\r\n' >"$work/system.cfg"
((EUID == 0)) && chown 65534:65534 "$work/system.cfg"
window_geometry "$main"
open_file "Z:${work//\//\\}\\system.cfg"
xdotool mousemove $((EDITOR_X + 300)) $((EDITOR_Y + 200))
compare_bar save-enabled normal normal
xdotool mousemove $((EDITOR_X + 80)) $((EDITOR_Y + 14))
sleep 0.2
xdotool mousemove $((EDITOR_X + 82)) $((EDITOR_Y + 15))
compare_bar save-hovered normal hovered
xdotool mousedown 1
compare_bar save-pressed normal pressed
xdotool mousemove $((EDITOR_X + 300)) $((EDITOR_Y + 200))
sleep 0.2
xdotool mouseup 1
compare_bar save-released normal normal

((failures == 0)) || exit 1
echo "all pixels as meant"
