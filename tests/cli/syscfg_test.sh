#!/usr/bin/env bash
# syscfg driven from outside on real files: every command's main path and its errors, the written
# bytes against the stored form built independently, pipes both ways, non-ASCII text, edit with a
# scripted editor, and files that the user may not read or write.
#   syscfg_test.sh [--wine | --client-window] SYSCFG SCRIPTED_EDITOR VERSION
# --wine runs the Windows programs under Wine; --client-window checks the warning before writes
# with a window titled as the Kelvra client on the X server in DISPLAY.
# As root, everything runs as an unprivileged user, so that file permissions hold.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

mode=native
if [[ "$1" == --* ]]; then
    mode="${1#--}"
    shift
fi
program="$1"
editor_program="$2"
version="$3"

if ((EUID == 0)) && [[ -z "${SYSCFG_TEST_PLACE:-}" ]]; then
    place="$(mktemp -d)"
    trap 'chmod -R u+w "$place"; rm -rf "$place"' EXIT
    mkdir "$place/cli" "$place/e2e" "$place/bin"
    cp "$0" "$place/cli/"
    cp "$here/../e2e/stored_form.sh" "$place/e2e/"
    cp "$program" "$editor_program" "$place/bin/"
    mkdir -m 700 "$place/runtime"
    chown 65534:65534 "$place/runtime"
    # A folder of root's, where the test user can create no file, holding a file they may write.
    mkdir -m 755 "$place/locked"
    touch "$place/locked/system.cfg"
    chmod 666 "$place/locked/system.cfg"
    chmod -R a+rX "$place/cli" "$place/e2e" "$place/bin"
    chmod 755 "$place"
    # A small file system of its own, for a full disk, in a mount namespace of the test's own.
    mkdir "$place/full"
    # shellcheck disable=SC2016 # the inner shell expands its own arguments
    SYSCFG_TEST_PLACE="$place" XDG_RUNTIME_DIR="$place/runtime" HOME="$place/runtime" \
        unshare --mount --propagation private \
        sh -c 'mount -t tmpfs -o size=64k,mode=777 tmpfs "$0/full" && exec "$@"' "$place" \
        setpriv --reuid=65534 --regid=65534 --clear-groups \
        "$place/cli/$(basename "$0")" "--$mode" "$place/bin/$(basename "$program")" \
        "$place/bin/$(basename "$editor_program")" "$version"
    exit
fi

# shellcheck source=../e2e/stored_form.sh
source "$here/../e2e/stored_form.sh"

work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
# Whatever a command might leave in the current folder lands here.
cd "$work"
locked="${SYSCFG_TEST_PLACE:+$SYSCFG_TEST_PLACE/locked}"
if [[ -z "$locked" ]]; then
    locked="$work/locked"
    mkdir "$locked"
    touch "$locked/system.cfg"
    chmod 555 "$locked"
fi

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if [[ "$mode" == wine ]]; then
    n=$'\r\n'
    export WINEDEBUG=-all WINEPREFIX="${TMPDIR:-/tmp}/syseditor-wineprefix-$EUID" LC_ALL=C.UTF-8
    run() { /usr/lib/wine/wine64 "$program" "$@"; }
    # A console program needs no desktop; the session it begins is ended with the tests, so that
    # the next program to show a window does not start into it.
    trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; chmod -R u+w "$work"; rm -rf "$work"' \
        EXIT
    # The programs see Windows paths: drive Z: is the root of the file system.
    native() { local path="${1//\//\\}"; printf 'Z:%s' "$path"; }
else
    n=$'\n'
    # The code page follows the locale; these tests are of the Western one.
    export LC_ALL=C.UTF-8
    run() { "$program" "$@"; }
    native() { printf '%s' "$1"; }
fi
# The tests that need no client window must not see one that another test has opened.
[[ "$mode" == client-window ]] || unset DISPLAY

# expect NAME STATUS STDOUT STDERR ARGUMENT... runs syscfg with standard input from $input. The
# outputs must match byte for byte; an expected STDERR that starts with '~' is a glob pattern,
# for messages that end with the system's own words.
input=/dev/null
expect() {
    local name="$1" status="$2" out="$3" err="$4" got=0
    shift 4
    run "$@" <"$input" >"$work/out" 2>"$work/err" || got=$?
    ((got == status)) || fail "$name: exit status $got, expected $status"
    printf '%s' "$out" | cmp -s - "$work/out" ||
        fail "$name: standard output $(od -c "$work/out" | head -5)"
    if [[ "$err" == "~"* ]]; then
        # shellcheck disable=SC2053
        local text
        text="$(cat "$work/err")"
        [[ "${text%$'\r'}" == ${err#"~"} ]] || fail "$name: standard error $text"
    else
        printf '%s' "$err" | cmp -s - "$work/err" ||
            fail "$name: standard error $(od -c "$work/err" | head -5)"
    fi
}

finish() {
    if ((failures > 0)); then
        echo "$failures failures" >&2
        exit 1
    fi
    echo "all passed"
    exit 0
}

# same_bytes NAME FILE EXPECTED_FILE
same_bytes() { cmp -s "$2" "$3" || fail "$1: $2 holds $(od -An -tx1 "$2" | head -3)"; }

header=(Kelvra "version=12" "build 300")
settings=("volume=5" "name=Bob" "dup=1" "no equals sign" "dup=2" "empty=")
cfg="$work/system.cfg"
fresh() { stored "${header[@]}" "${settings[@]}" >"$cfg"; }
expected="$work/expected"
# lines_text VARIABLE LINE...: the lines as syscfg prints them.
lines_text() {
    local -n text="$1"
    local line
    shift
    text=""
    for line in "$@"; do text+="$line$n"; done
}

if [[ "$mode" == client-window ]]; then
    echo "== the client warning"
    [[ -n "${DISPLAY:-}" ]] || { echo "FAIL: no X server in DISPLAY" >&2; exit 1; }
    xmessage -title "Kelvra system.cfg - KELVRA Client" "client" &
    client=$!
    for _ in $(seq 100); do
        xwininfo -root -tree | grep -q "KELVRA Client" && break
        kill -0 "$client" 2>/dev/null || { echo "FAIL: the client stand-in ended" >&2; exit 1; }
        sleep 0.1
    done
    xwininfo -root -tree | grep -q "KELVRA Client" ||
        { echo "FAIL: the client window did not appear within 10 s" >&2; exit 1; }
    fresh
    expect "no warning before a read" 0 "5$n" "" get "$cfg" volume
    expect "the warning before a write" 0 "" \
        "Warning: Kelvra client is running${n}Changes won't take effect if you don't close the game before editing.$n" \
        set "$cfg" volume=6
    expect "the write goes on" 0 "6$n" "" get "$cfg" volume
    kill "$client"
    finish
fi

echo "== show, decode, get"
fresh
lines_text all_lines "${header[@]}" "${settings[@]}"
expect "show prints the decoded lines" 0 "$all_lines" "" show "$(native "$cfg")"
expect "decode prints the same" 0 "$all_lines" "" decode "$(native "$cfg")"
expect "options may come first" 0 "$all_lines" "" --raw show -- "$(native "$cfg")"
cp "$cfg" "$expected"
same_bytes "reading leaves the file alone" "$cfg" "$expected"
#      name                                   status stdout      stderr                            arguments
expect "get prints the value"                 0 "5$n"            "" get "$(native "$cfg")" volume
expect "get takes the first of duplicates"    0 "1$n"            "" get "$(native "$cfg")" dup
expect "get prints an empty value"            0 "$n"             "" get "$(native "$cfg")" empty
expect "get looks past the header"            1 "" "syscfg: no key 'version' in $(native "$cfg")$n" \
    get "$(native "$cfg")" version
expect "get needs the '='"                    1 "" "syscfg: no key 'no equals sign' in $(native "$cfg")$n" \
    get "$(native "$cfg")" "no equals sign"
expect "get matches the whole key"            1 "" "syscfg: no key 'vol' in $(native "$cfg")$n" \
    get "$(native "$cfg")" vol

echo "== non-ASCII text"
# Zoë's ë is 0xEB in Windows-1252; the stored form complements it on the fourth line.
stored "${header[@]}" "name=Zo$(printf '\xeb')" >"$cfg"
lines_text utf8_lines "${header[@]}" "name=Zoë"
lines_text raw_lines "${header[@]}" "name=Zo$(printf '\xeb')"
expect "show prints UTF-8"                    0 "$utf8_lines" "" show "$(native "$cfg")"
expect "show --raw prints the code page"      0 "$raw_lines" "" show --raw "$(native "$cfg")"
expect "get prints UTF-8"                     0 "Zoë$n" "" get "$(native "$cfg")" name
expect "get --raw prints the code page"       0 "Zo$(printf '\xeb')$n" "" get --raw "$(native "$cfg")" name
expect "set stores in the code page"          0 "" "" set "$(native "$cfg")" "name=Åsa €5"
stored "${header[@]}" "name=$(printf '\xc5')sa $(printf '\x80')5" >"$expected"
same_bytes "set of a non-ASCII value" "$cfg" "$expected"
mkdir "$work/Kelvra Zoë 日本"
odd="$work/Kelvra Zoë 日本/-system.cfg"
stored "${header[@]}" "volume=5" >"$odd"
expect "any characters in the path"           0 "" "" set -- "$(native "$odd")" "volume=6"
expect "any characters in the path, read"     0 "6$n" "" get -- "$(native "$odd")" volume

echo "== --code-page"
# cannot_store CLAUSE...: the refusal of text that would not come back from $cfg as it is,
# without its line break.
cannot_store() {
    local text="syscfg: cannot write $(native "$cfg"): line 4 would not come back as it is:" clause
    for clause in "$@"; do text+=" $clause;"; done
    printf '%s' "$text nothing written"
}
becomes_break() {
    printf '%s would become a line break, since from the fourth line on the stored form turns its code in %s into one' "$1" "$2"
}
# The locale here gives Windows-1252; --code-page names another for one command. Жук and Ёлка in
# Windows-1251, 日本 and 東京 as double-byte pairs of 932.
stored "${header[@]}" "name=$(printf '\xc6\xf3\xea')" "volume=5" >"$cfg"
expect "the locale's code page by default"    0 "$(printf '\xc3\x86\xc3\xb3\xc3\xaa')$n" "" \
    get "$(native "$cfg")" name
expect "--code-page beats the locale's"       0 "Жук$n" "" get --code-page 1251 "$(native "$cfg")" name
expect "--code-page=N is the same"            0 "Жук$n" "" get --code-page=1251 "$(native "$cfg")" name
expect "--raw prints the code page named"     0 "$(printf '\xc6\xf3\xea')$n" "" \
    get --raw --code-page 1251 "$(native "$cfg")" name
lines_text cyrillic_lines "${header[@]}" "name=Жук" "volume=5"
expect "show in the code page named"          0 "$cyrillic_lines" "" show --code-page 1251 "$(native "$cfg")"
expect "set in the code page named"           0 "" "" set --code-page 1251 "$(native "$cfg")" "name=Ёлка"
stored "${header[@]}" "name=$(printf '\xa8\xeb\xea\xe0')" "volume=5" >"$expected"
same_bytes "set in the code page named" "$cfg" "$expected"
# т is 0xF2 in Windows-1251, which the stored form reads as a line break from the fourth line on.
cp "$cfg" "$expected"
expect "what the stored form cannot carry follows the code page" 1 "" \
    "$(cannot_store "$(becomes_break "т (U+0442)" Windows-1251)")$n" \
    set --code-page 1251 "$(native "$cfg")" "name=т"
expect "what the code page lacks follows the code page" 1 "" \
    "$(cannot_store "Windows-1251 has no ë (U+00EB), which would be stored as another character")$n" \
    set --code-page 1251 "$(native "$cfg")" "name=Zoë"
same_bytes "a refused value in the code page named" "$cfg" "$expected"
# Each character once, in order, grouped by why: т and х of Привет хорошо, then 漢 and 字.
printf 'a\nb\nc\nx=Привет хорошо 漢字 т\n' >"$work/text"
input="$work/text" expect "encode names every character concerned" 1 "" \
    "$(cannot_store "т (U+0442) and х (U+0445) would become line breaks, since from the fourth line on the stored form turns their codes in Windows-1251 into line breaks" \
        "Windows-1251 has no 漢 (U+6F22) or 字 (U+5B57), which would be stored as other characters")$n" \
    encode --code-page 1251 "$(native "$cfg")"
same_bytes "a refused encode writes nothing" "$cfg" "$expected"
printf 'a\nb\nc\nname=Жук\n' >"$work/text"
input="$work/text" expect "encode in the code page named" 0 "" "" encode --code-page 1251 "$(native "$cfg")"
stored a b c "name=$(printf '\xc6\xf3\xea')" >"$expected"
same_bytes "encode in the code page named" "$cfg" "$expected"
stored "${header[@]}" "name=$(printf '\x93\xfa\x96\x7b')" >"$cfg"
expect "a double-byte code page"              0 "日本$n" "" get --code-page 932 "$(native "$cfg")" name
expect "set in a double-byte code page"       0 "" "" set --code-page 932 "$(native "$cfg")" "name=東京"
stored "${header[@]}" "name=$(printf '\x93\x8c\x8b\x9e')" >"$expected"
same_bytes "set in a double-byte code page" "$cfg" "$expected"
expect "a double-byte value comes back"       0 "東京$n" "" get --code-page 932 "$(native "$cfg")" name
# Shift JIS stores the wave dash 〜 under the code of Windows' ～, and the minus sign − under that
# of －: refused, naming the twin, unless --replace-twins stores the twins.
cp "$cfg" "$expected"
expect "a character stored only as its twin is refused" 1 "" \
    "$(cannot_store "Shift JIS (code page 932) has no 〜 (U+301C) or − (U+2212) but their twins ～ (U+FF5E) and － (U+FF0D), which would be stored in their place" \
        "--replace-twins stores the twins in their place")$n" \
    set --code-page 932 "$(native "$cfg")" "name=〜−〜"
same_bytes "a refused twin writes nothing" "$cfg" "$expected"
expect "--replace-twins goes only with what writes" 2 "" \
    "syscfg: --replace-twins does not go with 'show' (see syscfg --help)$n" \
    show --replace-twins --code-page 932 "$(native "$cfg")"
expect "set --replace-twins stores the twins" 0 "" "" \
    set --replace-twins --code-page 932 "$(native "$cfg")" "name=〜−〜"
stored "${header[@]}" "name=$(printf '\x81\x60\x81\x7c\x81\x60')" >"$expected"
same_bytes "set --replace-twins" "$cfg" "$expected"
printf 'a\nb\nc\nname=〜東京\n' >"$work/text"
input="$work/text" expect "encode --replace-twins stores the twins" 0 "" "" \
    encode --replace-twins --code-page 932 "$(native "$cfg")"
stored a b c "name=$(printf '\x81\x60\x93\x8c\x8b\x9e')" >"$expected"
same_bytes "encode --replace-twins" "$cfg" "$expected"
stored "${header[@]}" "name=$(printf '\x93\x8c\x8b\x9e')" >"$cfg"
if [[ "$mode" != wine ]]; then
    # Wine hands the scripted editor its arguments in the ANSI code page, which lacks these.
    EDITOR="$editor_program $work/code-page.log replace name=東京 name=日本" VISUAL="" \
        expect "edit in the code page named" 0 "" "" edit --code-page 932 "$cfg"
    stored "${header[@]}" "name=$(printf '\x93\xfa\x96\x7b')" >"$expected"
    same_bytes "edit in the code page named" "$cfg" "$expected"
    EDITOR="$editor_program $work/code-page.log replace name=日本 name=日本ò" VISUAL="" \
        expect "edit refuses what the code page lacks and keeps the text" 1 "" \
        "~$(cannot_store "Shift JIS (code page 932) has no ò (U+00F2), which would be stored as another character")${n}syscfg: your edited text is kept in *syscfg-*.txt" \
        edit --code-page 932 "$cfg"
    kept="$(sed -n 's/^syscfg: your edited text is kept in //p' "$work/err")"
    grep -q "^name=日本ò" "$kept" || fail "the refused edit's text was not kept"
    same_bytes "a refused edit writes nothing" "$cfg" "$expected"
    EDITOR="$editor_program $work/code-page.log replace name=日本 name=〜日本" VISUAL="" \
        expect "edit --replace-twins stores the twins" 0 "" "" \
        edit --replace-twins --code-page 932 "$cfg"
    stored "${header[@]}" "name=$(printf '\x81\x60\x93\xfa\x96\x7b')" >"$expected"
    same_bytes "edit --replace-twins" "$cfg" "$expected"
fi

echo "== set"
fresh
expect "set changes a value"                  0 "" "" set "$(native "$cfg")" volume=7
stored "${header[@]}" "volume=7" "name=Bob" "dup=1" "no equals sign" "dup=2" "empty=" >"$expected"
same_bytes "set changes a value" "$cfg" "$expected"
expect "set sets every duplicate, in order"   0 "" "" set "$(native "$cfg")" dup=3 name=Al name=Ed "empty=a=b"
stored "${header[@]}" "volume=7" "name=Ed" "dup=3" "no equals sign" "dup=3" "empty=a=b" >"$expected"
same_bytes "set of several keys" "$cfg" "$expected"
cp "$cfg" "$expected"
expect "set refuses a missing key"            1 "" "syscfg: no key 'fresh' in $(native "$cfg") (--add appends it)$n" \
    set "$(native "$cfg")" volume=1 fresh=1
expect "set never changes the header"         1 "" \
    "syscfg: cannot set 'version': in $(native "$cfg") it is on line 2, in the header, and set changes only from the fourth line on (--add appends it there)$n" \
    set "$(native "$cfg")" volume=1 version=13
same_bytes "a refused set writes nothing" "$cfg" "$expected"
expect "set --add appends after the header"   0 "" "" set --add "$(native "$cfg")" version=13 fresh=1
stored "${header[@]}" "volume=7" "name=Ed" "dup=3" "no equals sign" "dup=3" "empty=a=b" \
    "version=13" "fresh=1" >"$expected"
same_bytes "set --add" "$cfg" "$expected"
stored "one" "two" >"$cfg"
cp "$cfg" "$expected"
expect "set --add needs a whole header"       1 "" \
    "syscfg: cannot add 'key': $(native "$cfg") has fewer than three lines, and settings start on the fourth$n" \
    set --add "$(native "$cfg")" key=1
same_bytes "set --add on a short file" "$cfg" "$expected"
fresh
cp "$cfg" "$expected"
# 0xF2 (ò) from the fourth line on is stored as a carriage return; a line break would split the line.
expect "set refuses what the stored form turns into a line break" 1 "" \
    "$(cannot_store "$(becomes_break "ò (U+00F2)" Windows-1252)")$n" set "$(native "$cfg")" "volume=ò"
expect "set refuses a line break in a value"  1 "" \
    "$(cannot_store "a line break inside the line would split it")$n" \
    set "$(native "$cfg")" $'volume=1\n2'
expect "set refuses what the code page lacks" 1 "" \
    "$(cannot_store "Windows-1252 has no 日 (U+65E5) or 本 (U+672C), which would be stored as other characters")$n" \
    set "$(native "$cfg")" "volume=日本"
same_bytes "a refused value writes nothing" "$cfg" "$expected"
if [[ "$mode" != wine ]]; then
    # A save held up between writing its new file and swapping it in: another save waits for it,
    # takes its new file for a live one, not a stale one, and comes last; both succeed.
    fresh
    # LeakSanitizer cannot work under strace; the sanitizer build's program must not try.
    ASAN_OPTIONS=detect_leaks=0 \
        strace -f -qq -o /dev/null -e inject=rename,renameat,renameat2:delay_enter=2000000 \
        "$program" set "$cfg" volume=1 >"$work/held" 2>&1 &
    held=$!
    # Its new file written whole (volume=1 is as long as volume=5), it is at the swap.
    for _ in $(seq 100); do
        partial="$(compgen -G "$work/.system.cfg.saving-*" || true)"
        [[ -n "$partial" && "$(stat -c %s "$partial" 2>/dev/null)" == "$(stat -c %s "$cfg")" ]] &&
            break
        sleep 0.02
    done
    sleep 0.2
    expect "set beside a save held up"        0 "" "" set "$cfg" volume=2
    wait "$held" || fail "the held-up save failed: $(cat "$work/held")"
    expect "the waiting save came last"       0 "2$n" "" get "$cfg" volume

    # Two sets on one file at the same moment, each changing a key of its own: whichever comes
    # second waits for the first and keeps its change. No change is lost in any round.
    lost=0
    for round in $(seq 100); do
        stored "${header[@]}" "a=0" "b=0" >"$cfg"
        run set "$cfg" "a=$round" >"$work/first" 2>&1 &
        first=$!
        run set "$cfg" "b=$round" >"$work/second" 2>&1 &
        second=$!
        wait "$first" || fail "round $round: a set failed: $(cat "$work/first")"
        wait "$second" || fail "round $round: a set failed: $(cat "$work/second")"
        [[ "$(run get "$cfg" a) $(run get "$cfg" b)" == "$round $round" ]] || lost=$((lost + 1))
    done
    ((lost == 0)) || fail "two sets at once lost a change in $lost of 100 rounds"
fi

echo "== encode and pipes"
printf 'a\nb\nc\nd=1\n' >"$work/text"
stored a b c d=1 >"$expected"
for text in 'a\nb\nc\nd=1\n' 'a\r\nb\r\nc\r\nd=1\r\n' 'a\nb\rc\r\nd=1' '\xef\xbb\xbfa\nb\nc\nd=1\n'; do
    fresh
    printf "$text" >"$work/text"
    input="$work/text" expect "encode $text" 0 "" "" encode "$(native "$cfg")"
    same_bytes "encode $text" "$cfg" "$expected"
done
printf 'a\nb\nc\nZo\xeb\n' >"$work/text"
input="$work/text" expect "encode --raw" 0 "" "" encode --raw "$(native "$cfg")"
stored a b c "Zo$(printf '\xeb')" >"$expected"
same_bytes "encode --raw" "$cfg" "$expected"
fresh
cp "$cfg" "$expected"
printf 'a\nb\nc\nZo\xeb\n' >"$work/text"
input="$work/text" expect "encode refuses invalid UTF-8" 1 "" \
    "syscfg: standard input is not valid UTF-8 on line 4; nothing written$n" encode "$(native "$cfg")"
# Overlong, surrogate, cut short, past U+10FFFF, a stray continuation byte.
for bad in '\xc0\xaf' '\xed\xa0\x80' '\xe2\x82' '\xf4\x90\x80\x80' '\x80'; do
    printf "a\\nb\\nc\\nx=$bad\\n" >"$work/text"
    input="$work/text" expect "encode refuses $bad" 1 "" \
        "syscfg: standard input is not valid UTF-8 on line 4; nothing written$n" encode "$(native "$cfg")"
done
# Lines end at CR LF, a lone CR and a lone LF, as the stored form's lines do.
printf 'a\r\nb\rc\nd\0e\n' >"$work/text"
input="$work/text" expect "encode refuses a NUL, naming its line" 1 "" \
    "syscfg: standard input holds a NUL character on line 4; nothing written$n" encode "$(native "$cfg")"
printf '\xef\xbb\xbfa\r\n\xff\n' >"$work/text"
input="$work/text" expect "encode names the line of bad UTF-8 after a byte-order mark" 1 "" \
    "syscfg: standard input is not valid UTF-8 on line 2; nothing written$n" encode "$(native "$cfg")"
same_bytes "refused input writes nothing" "$cfg" "$expected"
input=/dev/null expect "encode of nothing empties the file" 0 "" "" encode "$(native "$cfg")"
[[ ! -s "$cfg" ]] || fail "encode of nothing left $(wc -c <"$cfg") bytes"

fresh
run decode "$(native "$cfg")" | sed 's/^volume=5/volume=6/' | run encode "$(native "$cfg")" ||
    fail "decode | sed | encode: exit status $?"
stored "${header[@]}" "volume=6" "${settings[@]:1}" >"$expected"
same_bytes "decode | sed | encode" "$cfg" "$expected"
fresh
cp "$cfg" "$work/other.cfg"
run set "$(native "$work/other.cfg")" name=Zoë
difference="$(diff <(run decode "$(native "$cfg")") <(run decode "$(native "$work/other.cfg")") || true)"
[[ "$difference" == "5c5"$'\n'"< name=Bob${n%$'\n'}"$'\n'"---"$'\n'"> name=Zoë${n%$'\n'}" ]] ||
    fail "decode | diff: $difference"
# A file in canonical form comes back byte for byte.
run decode "$(native "$cfg")" | run encode "$(native "$cfg")"
stored "${header[@]}" "${settings[@]}" >"$expected"
same_bytes "decode | encode" "$cfg" "$expected"

echo "== edit"
log="$work/editor.log"
editor_native="$(native "$editor_program") $(native "$log")"
fresh
stored "${header[@]}" "volume=5" "name=Zo$(printf '\xeb')" >"$cfg"
# The scripted editor sees the file as UTF-8 and changes another line; Zoë stays Zoë.
EDITOR="$editor_native replace volume=5 volume=9" VISUAL="" \
    expect "edit stores the changed text" 0 "" "" edit "$(native "$cfg")"
stored "${header[@]}" "volume=9" "name=Zo$(printf '\xeb')" >"$expected"
same_bytes "edit stores the changed text" "$cfg" "$expected"
cp "$cfg" "$expected"
VISUAL="$editor_native keep" EDITOR="$editor_native fail volume=9 volume=1" \
    expect "edit prefers VISUAL; nothing changed" 0 "" "syscfg: no changes; nothing written$n" \
    edit "$(native "$cfg")"
# An editor that fails after the user saved in it: nothing is stored, the edited text is kept.
EDITOR="$editor_native fail volume=9 volume=1" \
    expect "edit writes nothing when the editor fails" 1 "" \
    "~syscfg: the editor '*' failed (exit status 3); nothing written*syscfg: your edited text is kept in *syscfg-*.txt" \
    edit "$(native "$cfg")"
[[ "$(head -1 "$work/err")" == "syscfg: the editor '$editor_native fail volume=9 volume=1' failed (exit status 3); nothing written"* ]] ||
    fail "edit with a failing editor: $(head -1 "$work/err")"
EDITOR="$(native "$work/no-such-editor")" \
    expect "edit reports an editor that cannot start" 1 "" "~syscfg: cannot run the editor*" \
    edit "$(native "$cfg")"
same_bytes "a failed edit writes nothing" "$cfg" "$expected"
# Each run gave the editor one private file, made for it and gone afterwards unless the editor
# failed with the text changed (the third run).
mapfile -t logged <"$log"
((${#logged[@]} == 6)) || fail "the editor ran $((${#logged[@]} / 2)) times, expected 3"
for ((i = 0; i < ${#logged[@]}; i += 2)); do
    [[ "${logged[i]}" == *syscfg-*.txt ]] || fail "edit's text file is ${logged[i]}"
    if [[ "$mode" != wine ]]; then
        [[ "${logged[i + 1]}" == 600 ]] || fail "edit's text file has mode ${logged[i + 1]}"
        [[ "$(stat -c %U "$(dirname "${logged[i]}")")" == "$(id -un)" ]] ||
            fail "edit's text file lies in another user's folder"
        if ((i == 4)); then
            grep -q "^volume=1" "${logged[i]}" || fail "the failed edit's text was not kept"
            rm -f "${logged[i]}"
        fi
        [[ ! -e "${logged[i]}" ]] || fail "edit left ${logged[i]} behind"
    fi
done
rm -f "$log"
if [[ "$mode" != wine ]]; then
    # Another program saves the file while the user edits it: the edit does not overwrite that
    # save, and the edited text is kept.
    printf '#!/bin/sh\n"%s" set "%s" volume=7 >/dev/null && exec %s replace volume= volume=1 "$1"\n' \
        "$program" "$cfg" "$editor_native" >"$work/meddling-editor"
    chmod +x "$work/meddling-editor"
    EDITOR="$work/meddling-editor" expect "edit keeps a save made meanwhile" 1 "" \
        "~syscfg: $cfg was changed by another program since it was read; nothing written*syscfg: your edited text is kept in *syscfg-*.txt" \
        edit "$cfg"
    kept="$(sed -n 's/^syscfg: your edited text is kept in //p' "$work/err")"
    grep -q "^volume=1" "$kept" || fail "the edit beside a save made meanwhile was not kept"
    expect "the save made meanwhile stays" 0 "7$n" "" get "$cfg" volume
    rm -f "$kept" "$log"
    cp "$expected" "$cfg"

    # syscfg told to end while the user edits (kill, or the terminal closing): the editor is
    # ended too, nothing is written, and the edited text is kept and named, as after Ctrl+C.
    printf '#!/bin/sh\n%s replace volume= volume=3 "$1"\nexec sleep 30\n' "$editor_native" \
        >"$work/slow-editor"
    chmod +x "$work/slow-editor"
    for signal in TERM HUP; do
        rm -f "$log"
        EDITOR="$work/slow-editor" "$program" edit "$cfg" >"$work/out" 2>"$work/err" &
        editing=$!
        for _ in $(seq 200); do
            [[ -s "$log" ]] && break
            sleep 0.05
        done
        sleep 0.2
        kill -"$signal" "$editing"
        status=0
        wait "$editing" || status=$?
        ((status == 1)) || fail "edit ended by SIG$signal: exit status $status"
        kept="$(sed -n 's/^syscfg: your edited text is kept in //p' "$work/err")"
        [[ -n "$kept" ]] && grep -q "^volume=3" "$kept" ||
            fail "edit ended by SIG$signal did not keep the text: $(cat "$work/err")"
        rm -f "$kept" "$log"
        same_bytes "edit ended by SIG$signal writes nothing" "$cfg" "$expected"
    done
fi
if [[ "$mode" != wine ]]; then
    # The file's name reaches the editor as an argument of its own, never as shell text.
    odd_folder="$work/it's \$(touch injected) \"q\" \`touch injected\`"
    mkdir -m 700 "$odd_folder"
    XDG_RUNTIME_DIR="$odd_folder" EDITOR="$editor_native replace volume=9 volume=8" \
        expect "edit hands over any file name" 0 "" "" edit "$cfg"
    [[ ! -e "$work/injected" ]] || fail "edit let the file's name run a command"
    [[ "$(head -1 "$log")" == "$odd_folder/syscfg-"*.txt ]] || fail "edit's file was $(head -1 "$log")"
    stored "${header[@]}" "volume=8" "name=Zo$(printf '\xeb')" >"$expected"
    same_bytes "edit hands over any file name" "$cfg" "$expected"
    rm -f "$log"
fi
EDITOR="$editor_native nul" expect "edit keeps text it cannot store" 1 "" \
    "~syscfg: the edited text holds a NUL character on line *; nothing written*syscfg: your edited text is kept in *syscfg-*.txt*" \
    edit "$(native "$cfg")"
same_bytes "edit of text it cannot store" "$cfg" "$expected"
if [[ "$mode" != wine ]]; then
    kept="$(head -1 "$log")"
    [[ -f "$kept" ]] || fail "the edited text was not kept"
    rm -f "$kept"
fi

echo "== a NUL in the text"
# A NUL ends the decoded text at line 5: what follows is warned of when shown, and a command that
# would write the lines back refuses, since the rest of the file would be lost.
{
    stored "${header[@]}" "volume=5"
    printf '\xff'
    perl -e 'print ~$ARGV[0]' -- "rest=1"
    printf '\r\n'
} >"$cfg"
cp "$cfg" "$expected"
lines_text cut_lines "${header[@]}" "volume=5"
cut="syscfg: the text of $(native "$cfg") stops at line 5, cut by a NUL"
expect "show warns of the cut"                0 "$cut_lines" "$cut; what follows it is not shown$n" \
    show "$(native "$cfg")"
expect "get warns of the cut"                 0 "5$n" "$cut; what follows it is not shown$n" \
    get "$(native "$cfg")" volume
expect "set refuses a cut text"               1 "" \
    "$cut; writing would drop everything after it, so nothing is written$n" \
    set "$(native "$cfg")" volume=6
rm -f "$log"
EDITOR="$editor_native replace volume=5 volume=6" expect "edit refuses a cut text" 1 "" \
    "$cut; writing would drop everything after it, so nothing is written$n" edit "$(native "$cfg")"
same_bytes "a cut text is left whole" "$cfg" "$expected"
[[ ! -e "$log" ]] || fail "edit ran the editor on a cut text"

echo "== missing and unusable files"
# syscfg's own words: which file, what happened, and that the file is as it was.
# pattern PATH: the path as the program sees it, for a glob pattern, which takes a backslash as
# an escape.
pattern() { local path; path="$(native "$1")"; printf '%s' "${path//\\/\\\\}"; }
missing="$work/none/system.cfg"
for command in show decode edit "get KEY" "set a=1"; do
    read -r command operand <<<"$command"
    # shellcheck disable=SC2086
    expect "$command: missing file"           1 "" \
        "syscfg: cannot read $(native "$missing"): there is no such file$n" \
        "$command" "$(native "$missing")" $operand
done
input=/dev/null expect "encode: missing file" 1 "" \
    "syscfg: cannot write $(native "$work/missing.cfg"): there is no such file; none was made$n" \
    encode "$(native "$work/missing.cfg")"
[[ ! -e "$work/missing.cfg" ]] || fail "encode made a file that was missing"
fresh
chmod 000 "$cfg"
expect "show: unreadable file"                1 "" "~syscfg: cannot open $(pattern "$cfg"): ?*" \
    show "$(native "$cfg")"
chmod 444 "$cfg"
cp "$cfg" "$expected"
expect "set: read-only file"                  1 "" \
    "~syscfg: cannot write $(pattern "$cfg"): ?*; the file is unchanged" set "$(native "$cfg")" volume=6
same_bytes "set: read-only file" "$cfg" "$expected"
chmod 644 "$cfg"
# Anything far larger than a config file is refused before it is read, however large it is.
truncate -s 4G "$work/huge.cfg"
expect "show: a 4 GiB file"                   1 "" \
    "syscfg: cannot read $(native "$work/huge.cfg"): it holds more than 64 MiB, far more than any system.cfg$n" \
    show "$(native "$work/huge.cfg")"
rm -f "$work/huge.cfg"
if [[ "$mode" != wine ]]; then
    status=0
    yes | run encode "$cfg" >"$work/out" 2>"$work/err" || status=$?
    ((status == 1)) || fail "encode of endless input: exit status $status"
    [[ "$(cat "$work/err")" == "syscfg: standard input holds more than 64 MiB, far more than any system.cfg; nothing written" ]] ||
        fail "encode of endless input: $(head -c 300 "$work/err")"
    same_bytes "encode of endless input" "$cfg" "$expected"
fi
# A full disk: the new file cannot be written beside the old one, which stays whole.
full="${SYSCFG_TEST_PLACE:+$SYSCFG_TEST_PLACE/full}"
stored "${header[@]}" "volume=5" "name=$(printf 'x%.0s' $(seq 1500))" >"$expected"
if [[ -n "$full" ]]; then
    cp "$expected" "$full/system.cfg"
    cat /dev/zero >"$full/filler" 2>/dev/null || true
    expect "set: full disk"                   1 "" \
        "~syscfg: cannot write $(pattern "$full/system.cfg"): ?*; the file is unchanged" \
        set "$(native "$full/system.cfg")" volume=6
else
    # Run by hand as a user who cannot mount: the limit on a file's size stands in for the disk.
    full="$work/full"
    mkdir "$full"
    cp "$expected" "$full/system.cfg"
    (
        trap '' XFSZ
        ulimit -f 1
        failures=0
        expect "set: full disk" 1 "" \
            "~syscfg: cannot write $(pattern "$full/system.cfg"): ?*; the file is unchanged" \
            set "$(native "$full/system.cfg")" volume=6
        exit "$failures"
    ) || failures=$((failures + 1))
fi
same_bytes "set: full disk" "$full/system.cfg" "$expected"
# No agent can grant the rights here, so the move through the temporary folder fails, after what
# the system said about it.
stored "${header[@]}" "volume=5" >"$locked/system.cfg"
cp "$locked/system.cfg" "$expected"
expect "set: folder without write access"     1 "" \
    "~syscfg: $(pattern "$locked/system.cfg"): its folder takes no new file from you; asking for an administrator's rights to move the new file into place${n}*syscfg: cannot write $(pattern "$locked/system.cfg"): the move of the new file into place with an administrator's rights failed or was cancelled; the file is unchanged" \
    set "$(native "$locked/system.cfg")" volume=6
same_bytes "set: folder without write access" "$locked/system.cfg" "$expected"

if [[ "$mode" == wine ]]; then
    echo "== the Windows console"
    # On a terminal Wine gives the program a console, which must get characters, not bytes in
    # whatever code page the console has.
    stored "${header[@]}" "name=Zo$(printf '\xeb')" >"$cfg"
    shown="$(script -qec "$(printf '%q ' /usr/lib/wine/wine64 "$program" get "$(native "$cfg")" name)" \
        /dev/null)" || fail "get on a console: exit status $?"
    [[ "$shown" == *"Zoë"* ]] || fail "get on a console: $(printf '%s' "$shown" | od -c | head -3)"
fi

echo "== usage"
fresh
cp "$cfg" "$expected"
code_pages="874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 932, 936, 949, 950"
#      name                     stderr                                                        arguments
while IFS='|' read -r name err arguments; do
    # shellcheck disable=SC2086
    expect "$name" 2 "" "syscfg: $err (see syscfg --help)$n" $arguments
done <<EOF
no arguments|no command given|
unknown command|unknown command 'list'|list $cfg
unknown option|unknown option '--force'|show --force $cfg
show without file|usage: syscfg show FILE|show
show with two files|usage: syscfg show FILE|show $cfg $cfg
get without key|usage: syscfg get FILE KEY|get $cfg
set without assignment|usage: syscfg set FILE KEY=VALUE...|set $cfg
set without '='|'volume' is not of the form KEY=VALUE|set $cfg volume
set with empty key|'=1' is not of the form KEY=VALUE|set $cfg =1
get with '='|'a=b' is no key: a key is not empty and holds no '='|get $cfg a=b
--raw with set|--raw does not go with 'set'|set --raw $cfg a=1
--add with get|--add does not go with 'get'|get --add $cfg a
code page 0|--code-page takes one of $code_pages, not '0'|set $cfg volume=1 --code-page 0
code page UTF-8|--code-page takes one of $code_pages, not '65001'|set --code-page 65001 $cfg volume=1
code page UTF-16|--code-page takes one of $code_pages, not '1200'|set --code-page=1200 $cfg volume=1
code page OEM|--code-page takes one of $code_pages, not '437'|encode --code-page 437 $cfg
code page 99999|--code-page takes one of $code_pages, not '99999'|set --code-page 99999 $cfg volume=1
code page past 32 bits|--code-page takes one of $code_pages, not '4294968548'|set --code-page 4294968548 $cfg volume=1
code page not a number|--code-page takes one of $code_pages, not 'abc'|set --code-page abc $cfg volume=1
code page empty|--code-page takes one of $code_pages, not ''|set --code-page= $cfg volume=1
code page missing|--code-page needs a code-page number|set $cfg volume=1 --code-page
EOF
same_bytes "wrong usage writes nothing" "$cfg" "$expected"
expect "--version" 0 "syscfg $version$n" "" --version
run --help >"$work/out" || fail "--help: exit status $?"
grep -q "^Usage: syscfg COMMAND" "$work/out" || fail "--help: $(head -2 "$work/out")"

finish
