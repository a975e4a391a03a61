#!/usr/bin/env bash
# Remakes docs/screenshot.png: the real editor on a private X server after loading a sample file.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --screenshot
scripts/build.sh build-run -DSYSEDITOR_BUILD_TESTS=OFF -DSYSEDITOR_BUILD_BENCH=OFF
source tests/e2e/stored_form.sh
source tests/e2e/drive_editor.sh
fail() {
    echo "$*" >&2
    exit 1
}

work="$(mktemp -d)"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; tests/x_server.sh stop "$work"; rm -rf "$work"' EXIT
tests/x_server.sh start "$work" >/dev/null
DISPLAY="$(cat "$work/x_server/display")"
export DISPLAY

stored "[Kelvra]" "Version=1.1" "Language=en" "ScreenWidth=1920" "ScreenHeight=1080" \
    "Fullscreen=1" "VSync=1" "TextureQuality=high" "ShadowQuality=medium" "MusicVolume=70" \
    "EffectsVolume=85" "MouseSensitivity=1.25" "ChatFilter=0" >"$work/system.cfg"

build-run/app/syseditor &
pids+=($!)
window=$(wait_for_window '^Kelvra system.cfg editor') || fail "the editor window did not appear"
take_editor_origin "$window"
open_file "$work/system.cfg"
click_text
# The pointer rests over Load, which shows its hovered look.
xdotool mousemove $((EDITOR_X + 20)) $((EDITOR_Y + 14))
sleep 0.2
xdotool mousemove $((EDITOR_X + 22)) $((EDITOR_Y + 15))
sleep 0.3
mkdir -p docs
import -window "$window" docs/screenshot.png
echo "Wrote docs/screenshot.png"
