#!/usr/bin/env bash
# Under Wine, the programs read the user's language as a player's Windows gives it: from the
# locale Wine runs in (made here, in a folder of the test's own, LOCPATH), with LANGUAGE before it.
#   user_languages_wine.sh print_user_languages.exe PSEUDO_TRANSLATION(ON/OFF) CATALOGUE_FOLDER
set -euo pipefail
program="$1"
pseudo="$2"
catalogues="$3"
runner="$(dirname "$0")/../win32/run_under_wine.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LOCPATH="$work/locales"
mkdir "$LOCPATH"
for name in ru_RU ja_JP; do
    localedef -i "$name" -f UTF-8 "$LOCPATH/$name.UTF-8" >/dev/null 2>&1 ||
        [[ -e "$LOCPATH/$name.UTF-8/LC_CTYPE" ]] || {
        echo "cannot make the locale $name.UTF-8 (Debian's locales package missing?)" >&2
        exit 1
    }
done
chmod -R a+rX "$work"

failures=0
# expect "WHAT IT SHOWS" VARIABLE=VALUE...: the printed languages and catalogue, on one line.
expect() {
    local expected="$1" got
    shift
    got="$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "$@" "$runner" "$program" |
        tr -d '\r' | paste -sd ' ')"
    if [[ "$got" != "$expected" ]]; then
        echo "FAIL: $*: got \"$got\", expected \"$expected\"" >&2
        failures=$((failures + 1))
    else
        echo "ok: $*: $got"
    fi
}
# The catalogue a language gets: its own where the build has it, else English.
built_in() { [[ -e "$catalogues/$1.po" ]] && echo "$1" || true; }

expect "language ru_RU catalogue $(built_in ru)" LANG=ru_RU.UTF-8
expect "language ja_JP catalogue $(built_in ja)" LANG=ja_JP.UTF-8
expect "language en_US catalogue " LANG=C.UTF-8
if [[ "$pseudo" == ON ]]; then
    expect "language qps language ru_RU catalogue qps" LANG=ru_RU.UTF-8 LANGUAGE=qps
    expect "language en language qps language ru_RU catalogue " LANG=ru_RU.UTF-8 LANGUAGE=en:qps
fi
exit $((failures > 0))
