#!/usr/bin/env bash
# Remakes resources/syseditor.png and resources/syseditor.ico from scripts/make_icon.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
tool="$(mktemp -d)"
trap 'rm -rf "$tool"' EXIT
g++ -std=c++20 -O2 -fPIC scripts/make_icon.cpp -o "$tool/make_icon" \
    $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$tool/make_icon" resources/syseditor.png resources/syseditor.ico
