#!/usr/bin/env bash
# Remakes the icons in resources/ from scripts/make_icon.cpp: the window's picture
# (syseditor.png), the Windows icon file, the desktop theme's sizes.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
tool="$(mktemp -d)"
trap 'rm -rf "$tool"' EXIT
g++ -std=c++20 -O2 -fPIC scripts/make_icon.cpp -o "$tool/make_icon" \
    $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$tool/make_icon" resources
