#!/usr/bin/env bash
# The README's test command: every test, stage by stage, run as root as CI runs it. First the quick
# tests (scripts/quick-test.sh: the build, then the unit, file and window tests) and the Linux
# end-to-end tests (the real editor and syscfg driven from outside), then the
# same tests under AddressSanitizer and UndefinedBehaviorSanitizer, the Windows side built with
# mingw-w64 and tested under Wine, a bounded fuzzing run of the codec, and the benchmarks (figures
# only; speed is never a pass or a fail), and last the Debian packages and the Windows downloads,
# made, judged as a distribution would (lintian, hardening), installed, started, tried with the
# editor running and removed, and the portable Linux download run in fresh Debian roots without
# Qt. Every build treats warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
# Some tests mount file systems and give files to other users: here none may be skipped.
if ((EUID != 0)); then
    echo "scripts/test.sh runs every test, some of which need root: run it as root" >&2
    exit 1
fi

# The benchmarks and the Wine prefix need an X server of their own; the tests bring theirs.
x_state="$(mktemp -d)"
trap 'tests/x_server.sh stop "$x_state"; rm -rf "$x_state"' EXIT
with_x() { DISPLAY="$(cat "$x_state/x_server/display")" "$@"; }

# What ran and passed, stage by stage with each stage's time, printed again at the very end so that
# the last lines of a long run say which tests it holds and where the time went.
summary="$x_state/summary"
passed() { echo "$*" >>"$summary"; }
stage_name=""
stage_started=$SECONDS
end_stage() {
    [[ -z "$stage_name" ]] ||
        passed "-- $stage_name: passed in $(((SECONDS - stage_started) / 60)) min $(((SECONDS - stage_started) % 60)) s"
}
stage() {
    end_stage
    stage_name="$*"
    stage_started=$SECONDS
    echo "== $*"
}
# Runs a command that ends in ctest, keeping ctest's verdict and the tests it skipped.
tested() {
    local label="$1" log="$x_state/ctest.log"
    shift
    "$@" 2>&1 | tee "$log"
    passed "$label: $(grep -E '% tests passed' "$log" | tail -n 1)"
    grep -E '\(Skipped\)$' "$log" | sed 's/^[[:space:]]*/    skipped: /' >>"$summary" || true
}

stage "quick tests"
tested "Linux tests" scripts/quick-test.sh
tested "Linux end-to-end tests" ctest --test-dir build --output-on-failure -j "$jobs" -L end-to-end
tests/x_server.sh start "$x_state"
# The tests that look for the editor's window from outside read its caption from the program.
export SYSEDITOR_WINDOW_CAPTION_PROGRAM="$PWD/build/tests/window_caption"

stage "tests under sanitizers"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
scripts/build.sh build-sanitize -DSYSEDITOR_WERROR=ON -DCMAKE_BUILD_TYPE=Debug \
    -DSYSEDITOR_BUILD_BENCH=OFF -DSYSEDITOR_PSEUDO_TRANSLATION=ON -DCMAKE_CXX_FLAGS="$sanitizers"
tested "Linux tests under ASan and UBSan" \
    env LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan_suppressions.txt" \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

stage "the Windows side, built with mingw-w64 and tested under Wine"
scripts/build.sh build-win32 -DSYSEDITOR_WERROR=ON -DSYSEDITOR_PSEUDO_TRANSLATION=ON \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# One prefix, made once, before any test uses it.
with_x tests/win32/run_under_wine.sh --prepare
tested "Windows tests under Wine" ctest --test-dir build-win32 --output-on-failure
tests/code_pages/compare_with_windows.sh build/tests/code_page_dump \
    build-win32/tests/code_page_oracle.exe
passed "the ANSI code pages: the Linux tables convert as Windows under Wine does"
tests/e2e/code_pages_linux_and_wine.sh build/cli/syscfg build-win32/cli/syscfg.exe \
    build-win32/tests/code_page_oracle.exe
passed "syscfg on Linux and under Wine alike in the ru, pl, ja, zh_CN and ko locales"
with_x tests/e2e/bar_linux_and_wine.sh build/app/syseditor build-win32/app/syseditor.exe
passed "the Linux and the Wine windows side by side (bar and buttons, text area with its frame" \
    "and scroll bar, message box's button): equal outside the letters"

stage "fuzzing the codec for ${FUZZ_SECONDS:-60} s"
scripts/build.sh build-fuzz -DSYSEDITOR_WERROR=ON -DCMAKE_CXX_COMPILER=clang++ \
    -DSYSEDITOR_BUILD_TESTS=OFF -DSYSEDITOR_BUILD_BENCH=OFF -DSYSEDITOR_BUILD_UI=OFF \
    -DSYSEDITOR_BUILD_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
corpus="build-fuzz/corpus"
mkdir -p "$corpus"
printf 'a\r\nb\r\nc\r\n\x9b\r\n\x9a\r\n' >"$corpus/five-letters"
printf 'k=1\nl=2\r\n\r\n\xf2\xf5\xff\x00x\r' >"$corpus/mixed-breaks"
fuzz_log="build-fuzz/fuzz.log"
if ! build-fuzz/tests/fuzz/codec_fuzz -max_total_time="${FUZZ_SECONDS:-60}" -max_len=4096 \
    -print_final_stats=1 "$corpus" >"$fuzz_log" 2>&1; then
    cat "$fuzz_log"
    exit 1
fi
tail -n 12 "$fuzz_log"
passed "fuzzing: $(sed -n 's/^stat::number_of_executed_units: *//p' "$fuzz_log") inputs, no fault"

stage "benchmarks"
# The quick tests' build leaves the benchmarks out: built now, beside what it holds already.
scripts/build.sh build -DSYSEDITOR_WERROR=ON -DSYSEDITOR_BUILD_BENCH=ON -DSYSEDITOR_PSEUDO_TRANSLATION=ON
build/bench/codec_bench --benchmark_min_time=0.2
build/bench/read_memory_bench
build/bench/syscfg_bench build/cli/syscfg
with_x build/bench/window_bench --benchmark_enable_random_interleaving=true 2>&1 |
    grep -v propagateSizeHints
with_x build/bench/startup_bench build/app/syseditor build/bench/minimal_window \
    build/bench/minimal_text_window \
    --benchmark_enable_random_interleaving=true
with_x build/bench/wine_startup_bench bench/start_under_wine.sh build-win32/app/syseditor.exe \
    build-win32/bench/minimal_win32_window.exe --benchmark_enable_random_interleaving=true ||
    echo "the Windows start-up benchmark did not run"

stage "the packages: made, installed, started on the X server and removed"
SYSEDITOR_WERROR=ON scripts/package.sh
tests/packaging/deb_checks_test.sh packages/syseditor_*_amd64.deb packages/syscfg_*_amd64.deb
passed "Debian packages: lintian --display-info --pedantic silent, every program hardened"
with_x tests/packaging/deb_package_test.sh packages/syseditor_*_amd64.deb packages/syscfg_*_amd64.deb
passed "Debian packages: syscfg alone, then both, installed into a fresh Debian, started, purged"
with_x tests/packaging/portable_test.sh packages/syseditor-*-linux-x86_64.tar.xz
passed "portable download: in fresh Debian 12 and 13 without Qt the editor starts, loads and" \
    "saves, syscfg shows and sets, the menu entry comes and goes; Debian 11 refused in a sentence"
# Its start-up against a minimal Qt window from the same folder: figures only.
with_x bench/portable_startup.sh packages/syseditor-*-linux-x86_64.tar.xz build/bench/startup_bench \
    build/bench/minimal_window build/bench/minimal_text_window \
    --benchmark_filter='^(MinimalQtWindow|MinimalQtTextWindow|EditorWindow)' \
    --benchmark_enable_random_interleaving=true ||
    echo "the portable download's start-up benchmark did not run"
with_x tests/packaging/windows_installer_test.sh packages/syseditor-*-windows-x64.zip \
    packages/syseditor-*-windows-x64-setup.exe
passed "Windows zip and installer: installed under Wine, started, uninstalled"

end_stage
echo "== passed in $((SECONDS / 60)) min $((SECONDS % 60)) s"
cat "$summary"
