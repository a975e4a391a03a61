#!/usr/bin/env bash
# A private X server (Xvfb): the CTest fixture x_server, started before the first test that needs
# X and stopped after the last, and the X server of the scripts that need one. Its display (":N")
# is kept in FOLDER/x_server/display; for a build folder, tests/x_display.sh finds it there.
#   x_server.sh start FOLDER
#   x_server.sh stop FOLDER
# Access control is off so that tests which drop root's rights reach it too; it listens on no
# network, only on its local socket.
set -euo pipefail

readonly start_seconds=10
action="$1"
state="$2/x_server"

# The Xvfb this fixture started and that still runs, if any: the recorded process, checked to be
# an Xvfb so that a reused process number is never taken for it.
running_server() {
    local pid
    pid="$(cat "$state/pid" 2>/dev/null)" || return 1
    [[ "$(cat "/proc/$pid/comm" 2>/dev/null)" == Xvfb ]] && echo "$pid"
}

stop() {
    local pid
    if pid="$(running_server)"; then
        kill "$pid"
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    fi
    rm -f "$state/display" "$state/pid"
}

start() {
    # A server left behind by an interrupted run is stopped first.
    stop
    mkdir -p "$state"
    local display_file="$state/display.new"
    rm -f "$display_file"
    # Its own session and no inherited output, so that CTest neither waits for it nor kills it
    # when the start test ends. An X server resets when its last client leaves and refuses the
    # clients that come meanwhile; between the steps of a test no client may be left, so the
    # next program to start (the editor, a window manager, a stand-in for the client) would at
    # times find no display. This one never resets.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -ac -noreset \
        3>"$display_file" </dev/null >"$state/log" 2>&1 &
    local pid=$!
    echo "$pid" >"$state/pid"
    for _ in $(seq $((start_seconds * 10))); do
        if [[ -s "$display_file" ]]; then
            echo ":$(cat "$display_file")" >"$state/display"
            rm -f "$display_file"
            echo "X server on $(cat "$state/display")"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "The X server (Xvfb) did not start within ${start_seconds} s; its output:" >&2
    cat "$state/log" >&2
    stop
    return 1
}

case "$action" in
start) start ;;
stop) stop ;;
*)
    echo "usage: x_server.sh start|stop FOLDER" >&2
    exit 2
    ;;
esac
