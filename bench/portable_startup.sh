#!/usr/bin/env bash
# The portable download's editor start-up against a minimal Qt window started from the same folder
# with the same bundled libraries: the baseline programs are copied into the unpacked folder's
# bin/, beside the editor and its qt.conf, and pointed at its lib/ as the editor is. A ratio on the
# X server in DISPLAY, never a pass or a fail.
#   portable_startup.sh TARBALL STARTUP_BENCH MINIMAL_WINDOW MINIMAL_TEXT_WINDOW [benchmark options]
set -euo pipefail

tarball="$(realpath "$1")"
startup_bench="$2"
shift 2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tar -xJf "$tarball" -C "$work"
folder=("$work"/*)
for program in "$1" "$2"; do
    install -m 755 "$program" "${folder[0]}/bin/"
    patchelf --force-rpath --set-rpath '$ORIGIN/../lib' "${folder[0]}/bin/$(basename "$program")"
done
minimal="${folder[0]}/bin/$(basename "$1")"
minimal_text="${folder[0]}/bin/$(basename "$2")"
shift 2
# The launcher execs the editor, so the process started is the editor's.
"$startup_bench" "${folder[0]}/syseditor" "$minimal" "$minimal_text" "$@"
