#!/usr/bin/env bash
# The Linux syscfg and the Windows one under Wine on the same files in the locales of players
# outside Western Europe: a file that the Windows program writes in a locale, as the game under
# Wine would, is read right by the Linux program in that locale; a non-ASCII value that the Linux
# program sets comes back byte for byte in the locale's code page; the Windows program reads the
# Linux program's file the same; a character that the code page stores only as its twin is stored
# alike by both with --replace-twins; and Wine gives Windows programs the code page the test
# expects in each locale. The locales are made here, in a folder of the test's own (LOCPATH), so the
# machine needs only the C library's locale sources (Debian's `locales`).
#   code_pages_linux_and_wine.sh SYSCFG SYSCFG.EXE CODE_PAGE_ORACLE.EXE
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../win32/wine_player.sh"
source "$here/stored_form.sh"
linux_program="$1"

work="$(mktemp -d)"
trap 'as_player /usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$2" "$3" "$work/"
windows_program="$work/$(basename "$2")"
oracle="$work/$(basename "$3")"
mkdir -m 777 "$work/files"
export LOCPATH="$work/locales"
mkdir "$LOCPATH"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs a program with the locale for character types in $locale and nothing else set but English
# words, which this test reads (each language has tests of its own).
in_locale() { env -u LC_ALL -u LC_CTYPE LANGUAGE=en LANG="$locale" "$@"; }
on_linux() { in_locale "$linux_program" "$@"; }
wine_in_locale() { in_locale "${player_run[@]}" env HOME="$player_home" WINEPREFIX="$prefix" \
    LOCPATH="$LOCPATH" "$wine" "$@"; }
under_wine() { wine_in_locale "$windows_program" "$@"; }
windows_path() { local path="${1//\//\\}"; printf 'Z:%s' "$path"; }
hex() { od -An -v -tx1 "$1" | tr -d ' \n'; }
unhex() { perl -e 'print pack("H*", <STDIN>)'; }

# Locale, its code page, a value the game writes, a value the player sets, and the two in the
# code page.
cases=(
    "ru_RU 1251 Жук Ёлка c6f3ea a8ebeae0"
    "pl_PL 1250 Łódź Żółw a3f3649f aff3b377"
    "ja_JP 932 日本 東京 93fa967b 938c8b9e"
    "zh_CN 936 中文 北京 d6d0cec4 b1b1bea9"
    "ko_KR 949 한국 서울 c7d1b1b9 bcadbfef"
)
for each in "${cases[@]}"; do
    read -r name _ <<<"$each"
    localedef -i "$name" -f UTF-8 "$LOCPATH/$name.UTF-8" >/dev/null 2>&1 ||
        [[ -e "$LOCPATH/$name.UTF-8/LC_CTYPE" ]] || {
        echo "FAIL: cannot make the locale $name.UTF-8 (Debian's locales package missing?)" >&2
        exit 1
    }
done
chmod -R a+rX "$LOCPATH"

for each in "${cases[@]}"; do
    read -r name code_page written edited written_bytes edited_bytes <<<"$each"
    locale="$name.UTF-8"
    given="$(wine_in_locale "$oracle" --ansi)"
    [[ "$given" == "$code_page" ]] || fail "$locale: Wine gives code page $given, not $code_page"
    game="$work/files/$name-game.cfg"
    # The game's file is there before the player's tools touch it.
    touch "$game"
    chmod 666 "$game"
    printf 'a\r\nb\r\nc\r\nname=%s\r\n' "$written" |
        under_wine encode "$(windows_path "$game")" || fail "$locale: Windows encode failed"
    expected="$(stored a b c "name=$(printf '%s' "$written_bytes" | unhex)" |
        od -An -v -tx1 | tr -d ' \n')"
    [[ "$(hex "$game")" == "$expected" ]] ||
        fail "$locale: Windows wrote $(hex "$game"), not $expected"

    shown="$(on_linux get "$game" name)" || fail "$locale: Linux get failed"
    [[ "$shown" == "$written" ]] || fail "$locale: Linux shows '$shown', not '$written'"
    [[ "$(on_linux show "$game")" == "$(printf 'a\nb\nc\nname=%s' "$written")" ]] ||
        fail "$locale: Linux show differs"

    cfg="$work/files/$name-player.cfg"
    cp -p "$game" "$cfg"
    on_linux set "$cfg" "name=$edited" || fail "$locale: Linux set failed"
    expected="$(stored a b c "name=$(printf '%s' "$edited_bytes" | unhex)" |
        od -An -v -tx1 | tr -d ' \n')"
    [[ "$(hex "$cfg")" == "$expected" ]] ||
        fail "$locale: Linux wrote $(hex "$cfg"), not $expected"
    shown="$(under_wine get "$(windows_path "$cfg")" name | tr -d '\r')" ||
        fail "$locale: Windows get failed"
    [[ "$shown" == "$edited" ]] || fail "$locale: Windows shows '$shown', not '$edited'"

    # The check that text comes back follows the code page: Western text is refused in the
    # Asian code pages and Asian text in the others.
    case "$name" in
    ja_JP | zh_CN | ko_KR) lacking="Ωμέγα" ;;
    *) lacking="日本" ;;
    esac
    before="$(hex "$cfg")"
    if on_linux set "$cfg" "name=$lacking" 2>"$work/error"; then
        fail "$locale: Linux stored '$lacking', which the code page lacks"
    fi
    grep -qE "(-$code_page|page $code_page\)) has no " "$work/error" ||
        fail "$locale: no reason given: $(cat "$work/error")"
    [[ "$(hex "$cfg")" == "$before" ]] || fail "$locale: a refused set changed the file"

    # A character that the code page stores only as its twin, under the code its standard gives
    # it: refused without --replace-twins, and stored with it, the same bytes from both programs.
    case "$name" in
    ja_JP) twin="〜 8160" ;;
    zh_CN) twin="・ a1a4" ;;
    ko_KR) twin="₩ a3dc" ;;
    *) continue ;;
    esac
    read -r character code <<<"$twin"
    expected="$(stored a b c "name=$(printf '%s' "$code" | unhex)" | od -An -v -tx1 | tr -d ' \n')"
    if under_wine set "$(windows_path "$cfg")" "name=$character" >/dev/null 2>&1; then
        fail "$locale: Windows stored $character without --replace-twins"
    fi
    [[ "$(hex "$cfg")" == "$before" ]] || fail "$locale: a refused twin changed the file"
    under_wine set --replace-twins "$(windows_path "$cfg")" "name=$character" ||
        fail "$locale: Windows set --replace-twins failed"
    [[ "$(hex "$cfg")" == "$expected" ]] ||
        fail "$locale: Windows stored the twin of $character as $(hex "$cfg"), not $expected"
    on_linux set "$cfg" "name=$edited" || fail "$locale: Linux set failed"
    on_linux set --replace-twins "$cfg" "name=$character" ||
        fail "$locale: Linux set --replace-twins failed"
    [[ "$(hex "$cfg")" == "$expected" ]] ||
        fail "$locale: Linux stored the twin of $character as $(hex "$cfg"), not $expected"
done

# Only the locale for character types counts, however it is given.
game="$work/files/ru_RU-game.cfg"
locale_of() {
    env -u LC_ALL -u LC_CTYPE -u LANG -u LC_MESSAGES "$@" "$linux_program" get "$game" name
}
[[ "$(locale_of LC_CTYPE=ru_RU.UTF-8 LANG=C)" == "Жук" ]] || fail "LC_CTYPE is not above LANG"
[[ "$(locale_of LC_ALL=C LC_CTYPE=ru_RU.UTF-8)" == "Æóê" ]] || fail "LC_ALL is not above LC_CTYPE"
[[ "$(locale_of LANG=C LC_MESSAGES=ru_RU.UTF-8)" == "Æóê" ]] || fail "LC_MESSAGES counted"
[[ "$(locale_of LANG=be_BY.UTF-8)" == "Æóê" ]] || fail "a locale not installed is not Western"

# --code-page names the file's code page whatever the locale says, on Linux and Windows alike.
locale=ja_JP.UTF-8
for program in on_linux under_wine; do
    path="$game"
    [[ "$program" == under_wine ]] && path="$(windows_path "$game")"
    shown="$("$program" get --code-page 1251 "$path" name | tr -d '\r')" ||
        fail "$program: get --code-page 1251 failed"
    [[ "$shown" == "Жук" ]] || fail "$program: --code-page 1251 in $locale shows '$shown'"
    shown="$("$program" get --code-page 1252 "$path" name | tr -d '\r')" ||
        fail "$program: get --code-page 1252 failed"
    [[ "$shown" == "Æóê" ]] || fail "$program: --code-page 1252 in $locale shows '$shown'"
done

if ((failures > 0)); then
    echo "$failures failed" >&2
    exit 1
fi
echo "syscfg on Linux and under Wine alike in ${#cases[@]} locales"
