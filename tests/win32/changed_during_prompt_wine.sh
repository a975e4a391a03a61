#!/usr/bin/env bash
# Another program's change to the config while Windows asks for the administrator's rights, under
# Wine: the real syscfg.exe and the real editor save into a folder that takes no new file from the
# player, through the real mover and the real syseditor-replace.exe. Wine shows no elevation
# prompt: ELEVATION_PROMPT_STAND_IN.EXE takes its place, and while it is "up" this script changes
# the config as the game might, then gives the rights (makes the folder writable) for as long as
# the real helper runs. Nothing the other program wrote is overwritten: `syscfg.exe set` reads the
# file again and makes its change anew on it; the editor asks its changed-since-Load question
# again, where No keeps the other program's change and Yes saves the text shown.
#   changed_during_prompt_wine.sh SYSCFG.EXE SYSEDITOR.EXE SYSEDITOR-REPLACE.EXE
#                                 ELEVATION_PROMPT_STAND_IN.EXE WINDOW_TEXTS.EXE
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../e2e/wine_test_work.sh"
source "$here/wine_player.sh"
source "$here/../e2e/stored_form.sh"
source "$here/../e2e/drive_editor.sh"
source "$here/../e2e/drive_wine_editor.sh"
begin_wine_session

fail() {
    echo "FAIL: $*" >&2
    import -window root "$work/failure.png" 2>/dev/null &&
        cp "$work/failure.png" "${TMPDIR:-/tmp}/changed_during_prompt_failure.png" &&
        echo "screen at the failure: ${TMPDIR:-/tmp}/changed_during_prompt_failure.png" >&2
    exit 1
}

chmod 755 "$work"
bin="$work/bin"
game="$work/game"
mkdir "$bin" "$bin/granted" "$game"
cp "$1" "$2" "$5" "$bin/"
cp "$3" "$bin/granted/syseditor-replace.exe"
cp "$4" "$bin/syseditor-replace.exe"
syscfg="$bin/$(basename "$1")"
editor="$bin/$(basename "$2")"
WINDOW_TEXTS="$bin/$(basename "$5")"
cfg="$game/system.cfg"
windows_cfg="Z:${cfg//\//\\}"
theirs="$work/theirs"
((EUID == 0)) && chown -R "$player_id:$player_id" "$work"

# The config as the game left it, in a folder of the player's that takes no new file.
fresh() {
    chmod u+w "$game"
    stored "[Kelvra]" version=3 lang=en volume=5 name=Bob >"$cfg"
    ((EUID == 0)) && chown "$player_id:$player_id" "$cfg"
    chmod 644 "$cfg"
    chmod 555 "$game"
}
# What the other program writes into the config, in place, while the next prompt is up.
change_while_prompt_waits() {
    stored "[Kelvra]" version=3 lang=en volume=5 name=Eve >"$theirs"
    touch "$work/change"
}
# Each prompt in turn: the change, if one was asked for, then the rights until the helper ends,
# taken away again before the prompt is gone.
answer_prompts() {
    for (( ; ; )); do
        until [[ -e "$bin/prompt-up" ]]; do sleep 0.02; done
        rm "$bin/prompt-up"
        echo >>"$work/prompts"
        if [[ -e "$work/change" ]]; then
            rm "$work/change"
            cat "$theirs" >"$cfg"
        fi
        chmod u+w "$game"
        touch "$bin/rights-given"
        until [[ -e "$bin/helper-done" ]]; do sleep 0.02; done
        rm "$bin/helper-done"
        chmod u-w "$game"
        touch "$bin/rights-taken"
    done
}
: >"$work/prompts"
answer_prompts &
prompt_answerer=$!
# The folder that takes no new file takes no removal either: it is opened up once nothing answers
# prompts any more.
trap 'kill "$prompt_answerer"; wait "$prompt_answerer" 2>/dev/null || true; chmod -R u+w "$work"; cleanup' EXIT
prompts() { wc -l <"$work/prompts"; }
left_beside() { find "$game" -mindepth 1 ! -name system.cfg -printf '%f '; }

echo "syscfg.exe set: the file changed while the prompt was up is read again and changed anew"
fresh
change_while_prompt_waits
status=0
wine_program "$syscfg" set "$windows_cfg" volume=7 >"$work/set.out" 2>&1 || status=$?
((status == 0)) || fail "set exited $status: $(cat "$work/set.out")"
decoded "$cfg" | grep -qx volume=7 || fail "set's change is not in the file: $(decoded "$cfg")"
decoded "$cfg" | grep -qx name=Eve || fail "set overwrote the other program's change"
grep -q "was changed by another program since it was read; reading it again" "$work/set.out" ||
    fail "set did not say it made the change anew: $(cat "$work/set.out")"
(($(prompts) == 2)) || fail "set asked for the rights $(prompts) times, not twice"
[[ -z "$(left_beside)" ]] || fail "set left beside the config: $(left_beside)"

echo "The editor's Save: the question again; No keeps the other program's change, Yes saves"
fresh
: >"$work/prompts"
cp "$cfg" "$work/loaded"
start_wine_program "$editor" "$windows_cfg" >"$work/editor.log" 2>&1
pids+=($!)
main=$(wait_for_window "^${editor_caption:?}\$") || fail "the editor window did not appear"
window_geometry "$main"
EDITOR_X=$X EDITOR_Y=$Y
no_box_follows "a good Load"
no_direct_access=$'Can\'t get direct write access to Kelvra folder.\nPlease confirm you want to overwrite in the following step'
question="\"$windows_cfg\" has changed since it was loaded: another program has written to it or \
put another file in its place."$'\n'"Overwrite it with the text shown here?"
change_while_prompt_waits
click_save
answer_box "$no_direct_access"
# Enter presses No, the default.
answer_question Return "$question"
no_box_follows "No"
cmp -s "$cfg" "$theirs" || fail "the editor overwrote the other program's change"
(($(prompts) == 1)) || fail "the editor asked for the rights $(prompts) times, not once"
click_save
answer_question y "$question"
answer_box "$no_direct_access"
answer_box "File saved."
no_box_follows "File saved."
cmp -s "$cfg" "$work/loaded" || fail "Yes did not save the text shown: $(decoded "$cfg")"
(($(prompts) == 2)) || fail "the editor asked for the rights $(prompts) times, not twice"
[[ -z "$(left_beside)" ]] || fail "the editor left beside the config: $(left_beside)"

echo "a change while the prompt was up: kept by syscfg.exe set and by the editor's Save"
