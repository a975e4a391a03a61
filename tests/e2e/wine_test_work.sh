# Sourced first by each end-to-end test that runs the editor under Wine: it needs the X server in
# DISPLAY, and gets a scratch folder in work and a list pids of the programs it starts, which are
# all ended and the folder removed when the test exits, however it exits.

[[ -n "${DISPLAY:-}" ]] || {
    echo "FAIL: no X server in DISPLAY" >&2
    exit 1
}

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
