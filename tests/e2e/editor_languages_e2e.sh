#!/usr/bin/env bash
# The real editor under openbox in each language's locale, as a player there starts it: its
# caption and the open dialog's (Qt's own word) are the language's, and a refusal, the question
# whether to overwrite a file that changed since the Load, and "File saved." are those of the
# language's catalogue, pixel for pixel as LANGUAGE_BOXES draws them from the catalogue it names.
# The locales are made here from the C library's locale sources. The pictures of what the editor
# showed stay in SHOTS as LANGUAGE-window.png, -open-dialog.png, -refusal.png, -changed.png and
# -saved.png.
#   editor_languages_e2e.sh PATH_TO_SYSEDITOR LANGUAGE_BOXES SHOTS [LANGUAGE...]
set -euo pipefail

editor="$1"
language_boxes="$2"
shots="$3"
shift 3
# Each language with the locale a player of it has.
declare -A locales=([de]=de_DE [fr]=fr_FR [es]=es_ES [it]=it_IT [pt_BR]=pt_BR [pl]=pl_PL
    [ru]=ru_RU [tr]=tr_TR [ja]=ja_JP [zh_CN]=zh_CN [ko]=ko_KR [en]=en_US)
languages=("$@")
if ((${#languages[@]} == 0)); then
    languages=(de fr es it pt_BR pl ru tr ja zh_CN ko)
fi

work="$(mktemp -d)"
pids=()
spare_key=217
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    xmodmap -e "keycode $spare_key =" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    local log
    for log in "$work"/*.log; do
        if [[ -s "$log" ]]; then
            echo "The output of $(basename "$log" .log):" >&2
            cat "$log" >&2
        fi
    done
    exit 1
}

here="$(dirname "$0")"
source "$here/stored_form.sh"
source "$here/drive_editor.sh"

mkdir -p "$shots"
export LOCPATH="$work/locales"
mkdir "$LOCPATH"

openbox --sm-disable --startup "touch $(printf %q "$work/openbox-started")" \
    >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [[ -e "$work/openbox-started" ]] && break
    sleep 0.1
done
[[ -e "$work/openbox-started" ]] || fail "openbox did not start within 10 s"

# ա (Armenian), which none of the languages' code pages stores, on a key of its own as an Armenian
# keyboard layout has it. The pointer rests in a corner, away from every button.
xmodmap -e "keycode $spare_key = U0561"
xdotool mousemove 0 0

# Waits for the editor's box and leaves its picture in FILE.
take_box() {
    local box
    box=$(wait_for_window '^syseditor$') || fail "no box: $1"
    wait_for_focus "$box"
    # The box is painted once it has the focus; a moment for the server to have every pixel.
    sleep 0.3
    import -window "$box" "$2"
}

regex_of() { sed 's/[][\.*^$(){}?+|/]/\\&/g' <<<"$1"; }

for language in "${languages[@]}"; do
    locale="${locales[$language]:?no locale for $language}.UTF-8"
    localedef -i "${locale%.UTF-8}" -f UTF-8 "$LOCPATH/$locale" >/dev/null 2>&1 ||
        [[ -e "$LOCPATH/$locale/LC_CTYPE" ]] || fail "cannot make the locale $locale"
    in_locale=(env -u LC_ALL -u LC_MESSAGES -u LC_CTYPE -u LANGUAGE "LANG=$locale")
    caption="$("$language_boxes" "$language" caption)" || fail "no caption in $language"
    dialog_caption="$("$language_boxes" "$language" open-dialog)" ||
        fail "Qt has no words in $language"

    mkdir "$work/$language"
    config="$work/$language/system.cfg"
    stored "[Kelvra]" "version=3" "lang=en" "width=1920" >"$config"
    "${in_locale[@]}" "$editor" "$config" >"$work/editor-$language.log" 2>&1 &
    pids+=($!)
    main=$(wait_for_window "^$(regex_of "$caption")\$") ||
        fail "no window captioned '$caption' in $locale"
    wait_for_focus "$main"
    import -window "$main" "$shots/$language-window.png"

    xdotool key ctrl+o
    dialog=$(wait_for_window "^$(regex_of "$dialog_caption")\$") ||
        fail "no open dialog captioned '$dialog_caption' in $locale"
    wait_for_focus "$dialog"
    sleep 0.3
    import -window "$dialog" "$shots/$language-open-dialog.png"
    xdotool key Escape
    wait_until_gone "^$(regex_of "$dialog_caption")\$"
    wait_for_focus "$main"

    xdotool key ctrl+End
    xdotool type --delay 5 "x="
    xdotool key --delay 50 U0561
    xdotool key ctrl+s
    take_box "the refusal in $language" "$shots/$language-refusal.png"
    answer_one_box "the refusal in $language"
    answer_box "Edit failed. in $language"
    wait_for_focus "$main"
    xdotool key --delay 20 BackSpace BackSpace BackSpace

    stored "[Kelvra]" "version=4" >"$config"
    xdotool key ctrl+s
    take_box "the question in $language" "$shots/$language-changed.png"
    # Tab takes the focus from No to Yes, which Space presses.
    xdotool key Tab space
    take_box "File saved. in $language" "$shots/$language-saved.png"
    answer_box "File saved. in $language"
    cmp "$config" <(stored "[Kelvra]" "version=3" "lang=en" "width=1920") ||
        fail "the text was not saved after Yes in $language"
    kill "${pids[-1]}"
    wait "${pids[-1]}" 2>/dev/null || true

    "${in_locale[@]}" "$language_boxes" "$language" boxes "$config" "$work/$language" \
        >"$work/language_boxes.log" 2>&1 || fail "the expected boxes in $language"
    for box in refusal changed saved; do
        differing="$(compare -metric AE "$shots/$language-$box.png" "$work/$language/$box.png" \
            null: 2>&1)" || true
        if [[ "$differing" != 0 ]]; then
            cp "$work/$language/$box.png" "$shots/$language-$box-expected.png"
            fail "the $box box in $language is not the catalogue's ($differing pixels differ;" \
                "expected: $shots/$language-$box-expected.png)"
        fi
    done
    echo "$language: the captions, the refusal, the question and File saved. are the catalogue's"
done
