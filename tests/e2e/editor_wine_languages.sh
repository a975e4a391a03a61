#!/usr/bin/env bash
# The Windows editor under Wine in each language it has a catalogue for (translations/po/) and in
# the pseudo-language when the build has it: started in that locale with a file named on its
# command line, it shows its caption, the refusal of a dropped folder, the question when another
# program changed the file since the Load, and "File saved.", each in that language, not in
# English, with buttons in that language; a screenshot of each box. Under openbox, which draws
# the window's caption and spares Wine its wait for a window manager at each box that closes.
#   editor_wine_languages.sh SYSEDITOR.EXE WINDOW_TEXTS.EXE EXPECTED_TEXTS.EXE XDND_DROP PO_FOLDER
# SYSEDITOR_SCREENSHOTS, when set, names a folder that gets a copy of each screenshot.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine_test_work.sh"
source "$here/../win32/wine_player.sh"
source "$here/stored_form.sh"
source "$here/drive_editor.sh"
source "$here/drive_wine_editor.sh"
begin_wine_session

fail() {
    echo "FAIL${language:+ ($language)}: $*" >&2
    import -window root "$work/failure.png" 2>/dev/null &&
        cp "$work/failure.png" "${TMPDIR:-/tmp}/editor_wine_languages_failure.png" &&
        echo "screen at the failure: ${TMPDIR:-/tmp}/editor_wine_languages_failure.png" >&2
    exit 1
}

chmod 755 "$work"
cp "$1" "$2" "$3" "$work/"
editor="$work/$(basename "$1")"
WINDOW_TEXTS="$work/$(basename "$2")"
expected_texts="$work/$(basename "$3")"
xdnd_drop="$4"
po_folder="$5"
config="$work/system.cfg"
folder="$work/a folder"
mkdir "$folder"
((EUID == 0)) && chown -R 65534:65534 "$work"
windows_path() { echo "Z:${1//\//\\}"; }

# The locale of each language's players; the pseudo-language is chosen over an English one.
declare -A locales=([de]=de_DE [fr]=fr_FR [es]=es_ES [it]=it_IT [pt_BR]=pt_BR [pl]=pl_PL
    [ru]=ru_RU [tr]=tr_TR [ja]=ja_JP [zh_CN]=zh_CN [ko]=ko_KR [qps]=en_US)
languages=()
for po in "$po_folder"/*.po; do
    [[ -e "$po" ]] && languages+=("$(basename "$po" .po)")
done
for needed in de ru ja; do
    [[ -e "$po_folder/$needed.po" ]] || fail "no catalogue for $needed in $po_folder"
done
languages+=(qps)

export LOCPATH="$work/locales"
mkdir "$LOCPATH"
unset LC_ALL LC_CTYPE LC_MESSAGES LANGUAGE

openbox --sm-disable --startup "touch $(printf %q "$work/openbox-started")" \
    >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [[ -e "$work/openbox-started" ]] && break
    kill -0 "${pids[-1]}" 2>/dev/null || break
    sleep 0.1
done
[[ -e "$work/openbox-started" ]] || fail "openbox did not start within 10 s"

# The editor's texts in the environment given, into the array texts: caption, refusal, question,
# saved, OK, Yes, No.
read_expected_texts() {
    local printed
    printed="$(env "$@" "${player_run[@]}" env HOME="$player_home" WINEPREFIX="$prefix" \
        timeout "$wait_seconds" "$wine" "$expected_texts" "$(windows_path "$folder")" \
        "$(windows_path "$config")")" || fail "expected_texts.exe failed"
    IFS=$'\x1e' read -r -d '' -a texts <<<"$printed" || true
    ((${#texts[@]} >= 7)) || fail "expected_texts.exe printed ${#texts[@]} texts"
}

read_expected_texts LANG=C
english=("${texts[@]}")

regex_quoted() { sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"$1"; }

# Waits for the next box, checks its texts against the expected text and buttons, saves its
# screenshot as NAME and presses KEYS.
check_box() {
    local name="$1" expected="$2" keys="$3" box shown
    box=$(wait_for_window '^syseditor$') || fail "no box; expected: $expected"
    shown="$(box_texts)"
    [[ "$shown" == "$expected" ]] || fail "the box holds '$shown'; expected '$expected'"
    sleep 0.3
    import -window root -trim +repage "$work/shots/windows-editor-$language-$name.png" ||
        fail "no screenshot of $name"
    focus "$box"
    # shellcheck disable=SC2086
    xdotool key $keys
    wait_until_window_gone "$box" "the box $name"
}

mkdir "$work/shots"
for language in "${languages[@]}"; do
    locale="${locales[$language]:-}"
    [[ -n "$locale" ]] || fail "no locale known for the catalogue $language"
    localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8" >/dev/null 2>&1 ||
        [[ -e "$LOCPATH/$locale.UTF-8/LC_CTYPE" ]] ||
        fail "cannot make the locale $locale.UTF-8 (Debian's locales package missing?)"
    chmod -R a+rX "$LOCPATH"
    environment=(LANG="$locale.UTF-8")
    [[ "$language" == qps ]] && environment+=(LANGUAGE=qps)
    read_expected_texts "${environment[@]}"
    if [[ "$language" == qps && "${texts[0]}" == "${english[0]}" ]]; then
        echo "The pseudo-language is not in this build (-DSYSEDITOR_PSEUDO_TRANSLATION=ON): skipped"
        continue
    fi
    echo "$language: caption, refusal, question and \"File saved.\" in $locale.UTF-8"
    for index in 0 1 2 3; do
        [[ "${texts[$index]}" != "${english[$index]}" ]] ||
            fail "the editor's text is English: ${texts[$index]}"
    done

    stored "[Kelvra]" "lang=$language" >"$config"
    ((EUID == 0)) && chown 65534:65534 "$config"
    env "${environment[@]}" "${player_run[@]}" env HOME="$player_home" WINEPREFIX="$prefix" \
        "$wine" "$editor" "$(windows_path "$config")" >>"$work/editor.log" 2>&1 &
    pids+=($!)
    editor_pid=$!
    main=$(wait_for_window "^$(regex_quoted "${texts[0]}")\$") ||
        fail "no editor window captioned '${texts[0]}'"
    window_geometry "$main"
    EDITOR_X=$X EDITOR_Y=$Y

    "$xdnd_drop" "$main" $((EDITOR_X + 300)) $((EDITOR_Y + 200)) "$folder" ||
        fail "the editor did not take the drop of a folder"
    check_box refusal "${texts[1]}"$'\n'"${texts[4]}" Return

    stored "[Kelvra]" "lang=$language" "theirs=1" >"$config"
    focus "$main"
    click_text
    xdotool key ctrl+s
    # Tab to Yes and Enter: the access keys of some languages are letters xdotool cannot type.
    check_box question "${texts[2]}"$'\n'"${texts[5]}"$'\n'"${texts[6]}" "Tab Return"
    check_box saved "${texts[3]}"$'\n'"${texts[4]}" Return
    cmp "$config" <(stored "[Kelvra]" "lang=$language") || fail "Yes did not save the text shown"
    kill "$editor_pid"
    wait "$editor_pid" 2>/dev/null || true
    if [[ -n "${SYSEDITOR_SCREENSHOTS:-}" ]]; then
        mkdir -p "$SYSEDITOR_SCREENSHOTS"
        cp "$work/shots/windows-editor-$language-"*.png "$SYSEDITOR_SCREENSHOTS/"
    fi
done
