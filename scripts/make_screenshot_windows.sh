#!/usr/bin/env bash
# Remakes docs/screenshot-windows.png: the Windows editor, syseditor.exe, under Wine on a private
# X server after loading a sample file.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --tests
scripts/build.sh build-run-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DSYSEDITOR_BUILD_TESTS=OFF -DSYSEDITOR_BUILD_BENCH=OFF
source tests/win32/wine_player.sh
source tests/e2e/stored_form.sh
source tests/e2e/drive_editor.sh
source tests/e2e/drive_wine_editor.sh
begin_wine_session
fail() {
    echo "$*" >&2
    exit 1
}

work="$(mktemp -d)"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1024x640x24 -nolisten tcp -ac -noreset 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
[[ -s "$work/display" ]] || fail "Xvfb did not start within 10 s"
export DISPLAY=":$(cat "$work/display")"
prepare_prefix

chmod 755 "$work"
cp build-run-windows/app/syseditor.exe "$work/"
stored "[Kelvra]" "Version=1.1" "Language=en" "ScreenWidth=1920" "ScreenHeight=1080" \
    "Fullscreen=1" "VSync=1" "TextureQuality=high" "ShadowQuality=medium" "MusicVolume=70" \
    "EffectsVolume=85" "MouseSensitivity=1.25" "ChatFilter=0" >"$work/system.cfg"
((EUID == 0)) && chown -R 65534:65534 "$work"

start_wine_program "$work/syseditor.exe" >/dev/null 2>&1
pids+=($!)
window=$(wait_for_window '^Kelvra system.cfg editor') || fail "the editor window did not appear"
window_geometry "$window"
EDITOR_X=$X EDITOR_Y=$Y
open_file "Z:${work//\//\\}\\system.cfg"
click_text
# The pointer rests over Load, which shows its hovered look.
xdotool mousemove $((X + 20)) $((Y + 14))
sleep 0.2
xdotool mousemove $((X + 22)) $((Y + 15))
sleep 0.5
mkdir -p docs
import -window "$window" docs/screenshot-windows.png
echo "Wrote docs/screenshot-windows.png"
