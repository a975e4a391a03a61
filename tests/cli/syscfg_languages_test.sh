#!/usr/bin/env bash
# syscfg speaks the user's language, chosen from the environment: the pseudo-language and every
# language of the catalogues word its complaints, its refusal of a line the code page cannot carry
# and its help, while the names typed as they are (commands, options, paths) stay so; under the C
# locale and in a language without a catalogue every word is today's English.
#   syscfg_languages_test.sh [--wine] [--pseudo] SYSCFG CATALOGUE_FOLDER
# --pseudo: the program has the pseudo-language qps compiled in. --wine: SYSCFG is syscfg.exe, run
# under Wine, where LANGUAGE chooses as on Linux.
# shellcheck disable=SC2086 # $command: a command's words, split as typed
set -euo pipefail

wine=false
pseudo=false
while [[ "$1" == --* ]]; do
    case "$1" in
    --wine) wine=true ;;
    --pseudo) pseudo=true ;;
    esac
    shift
done
program="$(realpath "$1")"
catalogues="$(realpath "$2")"

work="$(mktemp -d)"
cd "$work"
if [[ "$wine" == true ]]; then
    export WINEDEBUG=-all WINEPREFIX="${TMPDIR:-/tmp}/syseditor-wineprefix-$EUID"
    trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
    runner=(/usr/lib/wine/wine64 "$program")
    # Wine reads the arguments in the locale's character set, which must carry the Cyrillic.
    english_locale=C.UTF-8
else
    trap 'rm -rf "$work"' EXIT
    runner=("$program")
    english_locale=C
fi
unset LANGUAGE LC_ALL LC_MESSAGES LANG DISPLAY
# Characters as UTF-8 whatever the language: Wine reads the arguments in them.
export LC_CTYPE=C.UTF-8

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# said ENVIRONMENT... -- ARGUMENT...: what syscfg writes, standard error and standard output
# together, its line breaks as on Linux, and its exit status on a last line.
said() {
    local environment=()
    while [[ "$1" != -- ]]; do
        environment+=("$1")
        shift
    done
    shift
    env "${environment[@]}" "${runner[@]}" "$@" 2>&1 </dev/null | tr -d '\r'
    echo "status ${PIPESTATUS[0]}"
}

# A file in Windows-1252 whose fourth line may be set; Cyrillic is what that code page cannot carry.
: >system.cfg
printf 'Kelvra\nversion=12\nbuild 300\nname=Bob\n' |
    LC_ALL="$english_locale" "${runner[@]}" --code-page 1252 encode system.cfg || fail "the file to refuse a line of was not written"
missing=nowhere/system.cfg
commands=(
    "get $missing name"
    "frobnicate"
    "--code-page 1252 set system.cfg name=Борис"
)

# The English of each command, as the C locale shows it; a language without a catalogue is English.
declare -A english
for command in "${commands[@]}"; do
    english["$command"]="$(said LC_ALL="$english_locale" -- $command)"
    other="$(said LANG=xx_YY.UTF-8 -- $command)"
    [[ "$other" == "${english[$command]}" ]] ||
        fail "with no catalogue for the language, syscfg $command said: $other"
    # gettext's rule, which Wine does not follow: the C locale is English whatever LANGUAGE says.
    if [[ "$english_locale" == C ]]; then
        other="$(said LANGUAGE=qps LC_ALL=C -- $command)"
        [[ "$other" == "${english[$command]}" ]] ||
            fail "under the C locale, LANGUAGE chose a language for syscfg $command: $other"
    fi
done
[[ "${english[get $missing name]}" == "syscfg: cannot read $missing: there is no such file"$'\n'"status 1" ]] ||
    fail "the English of a missing file: ${english[get $missing name]}"
[[ "${english[--code-page 1252 set system.cfg name=Борис]}" == *"line 4 would not come back as it is"* ]] ||
    fail "the English refusal: ${english[--code-page 1252 set system.cfg name=Борис]}"

languages=()
for catalogue in "$catalogues"/*.po; do
    [[ -e "$catalogue" ]] && languages+=("$(basename "$catalogue" .po)")
done
if [[ "$pseudo" == true ]]; then
    languages+=(qps)
fi
((${#languages[@]} > 0)) || echo "no catalogue yet: only the English is checked"
for language in "${languages[@]}"; do
    for command in "${commands[@]}"; do
        translated="$(said LANGUAGE="$language" LANG=C.UTF-8 -- $command)"
        [[ "$translated" != "${english[$command]}" ]] ||
            fail "in $language, syscfg $command said the English: $translated"
        # The same exit status, the program's name first, the names the user gave kept.
        [[ "${translated##*$'\n'}" == "${english[$command]##*$'\n'}" ]] ||
            fail "in $language, syscfg $command ended otherwise: $translated"
        [[ "$translated" == "syscfg: "* ]] || fail "in $language, syscfg $command said: $translated"
    done
    translated="$(said LANGUAGE="$language" LANG=C.UTF-8 -- get "$missing" name)"
    [[ "$translated" == *"$missing"* ]] || fail "in $language, the path is lost: $translated"
    translated="$(said LANGUAGE="$language" LANG=C.UTF-8 -- frobnicate)"
    [[ "$translated" == *"frobnicate"* ]] || fail "in $language, the command is lost: $translated"
    translated="$(said LANGUAGE="$language" LANG=C.UTF-8 -- --code-page 1252 set system.cfg name=Борис)"
    [[ "$translated" == *"Б (U+0411)"* ]] ||
        fail "in $language, the refusal does not name the character: $translated"

    # The help: its prose translated, its table of commands and options as typed.
    help="$(said LANGUAGE="$language" LANG=C.UTF-8 -- --help)"
    english_help="$(said LC_ALL="$english_locale" -- --help)"
    [[ "$help" != "$english_help" ]] || fail "in $language, the help is the English"
    for term in "  show FILE " "  set FILE KEY=VALUE...  " "  --replace-twins"$'\n' "  --code-page N  " \
        "  -h, --help     " "syscfg COMMAND [OPTION...] FILE [ARGUMENT...]"; do
        [[ "$help" == *"$term"* ]] || fail "in $language, the help lacks '$term': $help"
    done
done

if ((failures > 0)); then
    echo "$failures failures" >&2
    exit 1
fi
echo "all passed"
