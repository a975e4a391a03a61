# Sourced by the test runners (run_with_x.sh, run_unprivileged.sh, win32/run_under_wine.sh):
# use_fixture_display points DISPLAY at the X server of the CTest fixture x_server (see
# tests/x_server.sh) when it runs for the build folder that holds the working directory, which
# CTest sets to a folder of the build. Outside a build folder, or with the fixture not running,
# DISPLAY stays as it was.

# The build folder above the working directory: the nearest folder holding CMakeCache.txt.
build_folder_of_working_directory() {
    local folder="$PWD"
    while [[ "$folder" != / && ! -f "$folder/CMakeCache.txt" ]]; do
        folder="$(dirname "$folder")"
    done
    [[ -f "$folder/CMakeCache.txt" ]] && echo "$folder"
}

use_fixture_display() {
    local build state pid
    build="$(build_folder_of_working_directory)" || return 0
    state="$build/x_server"
    pid="$(cat "$state/pid" 2>/dev/null)" || return 0
    # A display left behind by an interrupted run names no server.
    [[ "$(cat "/proc/$pid/comm" 2>/dev/null)" == Xvfb && -s "$state/display" ]] || return 0
    DISPLAY="$(cat "$state/display")"
    export DISPLAY
}
