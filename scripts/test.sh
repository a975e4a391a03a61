#!/usr/bin/env bash
# Sets up this machine, builds everything and runs every test: the unit and file tests, the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, the Windows side built with mingw-w64
# and tested under Wine, a bounded fuzzing run of the codec,
# the end-to-end test of the real editor, the benchmarks (figures only; speed is never a pass
# or a fail), and the Debian package and the Windows downloads made, installed, started and removed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --tests

jobs="$(nproc)"

# A private X server for the tests that make windows or drive the editor. Access control is off
# so that the tests which drop root's rights can reach it too; it listens on no network.
xvfb_pid=""
trap '[[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
start_x_server() {
    local display_file
    display_file="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -ac 3>"$display_file" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s "$display_file" ]] && break
        sleep 0.1
    done
    export DISPLAY=":$(cat "$display_file")"
    rm -f "$display_file"
    echo "X server on $DISPLAY"
}
fuzz_seconds="${FUZZ_SECONDS:-60}"

echo "== build"
scripts/build.sh build -DSYSEDITOR_WERROR=ON
echo "== build with sanitizers"
scripts/build.sh build-sanitize -DSYSEDITOR_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DSYSEDITOR_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
echo "== build the Windows side with mingw-w64"
scripts/build.sh build-win32 -DSYSEDITOR_WERROR=ON -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DSYSEDITOR_BUILD_UI=OFF -DSYSEDITOR_BUILD_BENCH=OFF
echo "== build the fuzz target"
scripts/build.sh build-fuzz -DSYSEDITOR_WERROR=ON -DCMAKE_CXX_COMPILER=clang++ -DSYSEDITOR_BUILD_TESTS=OFF \
    -DSYSEDITOR_BUILD_BENCH=OFF -DSYSEDITOR_BUILD_UI=OFF -DSYSEDITOR_BUILD_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"

echo "== fuzz the codec for ${fuzz_seconds} s"
corpus="build-fuzz/corpus"
mkdir -p "$corpus"
printf 'a\r\nb\r\nc\r\n\x9b\r\n\x9a\r\n' >"$corpus/five-letters"
printf 'k=1\nl=2\r\n\r\n\xf2\xf5\xff\x00x\r' >"$corpus/mixed-breaks"
fuzz_log="build-fuzz/fuzz.log"
if ! build-fuzz/tests/fuzz/codec_fuzz -max_total_time="$fuzz_seconds" -max_len=4096 \
    -print_final_stats=1 "$corpus" >"$fuzz_log" 2>&1; then
    cat "$fuzz_log"
    exit 1
fi
tail -n 12 "$fuzz_log"

start_x_server
echo "== benchmarks"
build/bench/codec_bench --benchmark_min_time=0.2
build/bench/window_bench --benchmark_enable_random_interleaving=true 2>&1 |
    grep -v propagateSizeHints
build/bench/startup_bench build/app/syseditor build/bench/minimal_window \
    build/bench/minimal_text_window \
    --benchmark_enable_random_interleaving=true
echo "== the Windows tests under Wine"
# One prefix, made once, before any test uses it.
tests/win32/run_under_wine.sh --prepare
ctest --test-dir build-win32 --output-on-failure
echo "== tests under sanitizers"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== the packages: made, installed, started on the X server and removed"
scripts/package.sh
tests/packaging/deb_package_test.sh packages/syseditor_*_amd64.deb
tests/packaging/windows_installer_test.sh packages/syseditor-*-windows-x64.zip \
    packages/syseditor-*-windows-x64-setup.exe
