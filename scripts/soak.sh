#!/usr/bin/env bash
# Runs one CTest test again and again on a busy machine, one busy loop per core beside it, and
# counts its passes and failures; the output of every failed run is kept for reading.
#   scripts/soak.sh [--test-dir FOLDER] [--busy-loops N] TEST RUNS
# FOLDER is the build folder (build by default; build-win32 for the Windows tests under Wine), N
# the number of busy loops (one per core by default; 0 beside another soak that keeps the machine
# busy already), TEST the test's exact name. Exits 1 when any run failed. Two soaks at once need
# two build folders: each run starts and stops its build folder's X server.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/soak.sh [--test-dir FOLDER] [--busy-loops N] TEST RUNS" >&2
    exit 2
}
folder=build
busy_loops="$(nproc)"
while [[ "${1:-}" == --* ]]; do
    case "$1" in
    --test-dir) folder="$2" ;;
    --busy-loops) busy_loops="$2" ;;
    *) usage ;;
    esac
    shift 2
done
(($# == 2)) || usage
test_name="$1"
runs="$2"
listed="$(ctest --test-dir "$folder" -N -R "^${test_name}\$")"
grep -qE "Test +#[0-9]+: ${test_name}\$" <<<"$listed" || {
    echo "no test named $test_name in $folder" >&2
    exit 2
}

logs="$folder/soak/$test_name"
rm -rf "$logs"
mkdir -p "$logs"
busy=()
stop_busy() { ((${#busy[@]} == 0)) || kill "${busy[@]}" 2>/dev/null || true; }
trap stop_busy EXIT
for _ in $(seq "$busy_loops"); do
    (while :; do :; done) &
    busy+=($!)
done

passed=0
failed=0
for run in $(seq "$runs"); do
    log="$logs/run-$run.log"
    started=$SECONDS
    if ctest --test-dir "$folder" -R "^${test_name}\$" --output-on-failure >"$log" 2>&1; then
        passed=$((passed + 1))
        rm -f "$log"
        verdict=passed
    else
        failed=$((failed + 1))
        verdict="FAILED (output in $log)"
    fi
    echo "run $run of $runs: $verdict in $((SECONDS - started)) s"
done
echo "$test_name beside $busy_loops busy loops on $(nproc) cores: $passed passed, $failed failed" \
    "of $runs runs"
((failed == 0))
