#!/usr/bin/env bash
# syscfg's saves through the administrator's helper, from end to end: the real syscfg, run as an
# unprivileged player, on a game folder that only root may write, and the real helper. pkexec
# cannot ask anyone here: a stand-in takes its place (bound over /usr/bin/pkexec in a mount
# namespace of the test's own) and hands each request to root's side of this script, which runs
# the helper as pkexec would once the password was given. Before it does, it runs the script
# "prompt-waits" when there is one: another program's change made while the password prompt is up.
#   syscfg_elevated_test.sh SYSCFG HELPER SCRIPTED_EDITOR
# Needs root.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

if [[ -z "${SYSCFG_ELEVATED_NAMESPACE:-}" ]]; then
    exec env SYSCFG_ELEVATED_NAMESPACE=1 unshare --mount --propagation private "$0" "$@"
fi
program="$1"
helper="$2"
editor_program="$3"

# shellcheck source=../e2e/stored_form.sh
source "$here/../e2e/stored_form.sh"

place="$(mktemp -d)"
server=""
cleanup() {
    [[ -n "$server" ]] && kill "$server" 2>/dev/null
    umount /usr/bin/pkexec 2>/dev/null || true
    rm -rf "$place"
}
trap cleanup EXIT
chmod 755 "$place"
mkdir -m 755 "$place/bin" "$place/game"
cp "$program" "$editor_program" "$place/bin/"
chmod 755 "$place/bin/"*
syscfg="$place/bin/$(basename "$program")"
editor="$place/bin/$(basename "$editor_program")"
mkdir -m 700 "$place/runtime"
chown 65534:65534 "$place/runtime"
# Replies come back through pipes the players make here.
mkdir -m 1777 "$place/replies"
mkfifo -m 622 "$place/requests"
cfg="$place/game/system.cfg"

# pkexec's stand-in, run as the player: the request is one line, written at once, so that requests
# of players saving together never mix.
cat >"$place/pkexec" <<EOF
#!/bin/sh
reply="\$(mktemp -u "$place/replies/reply.XXXXXX")"
mkfifo -m 600 "\$reply"
echo "\$reply \$(id -u) \$*" >"$place/requests"
read -r status <"\$reply"
rm -f "\$reply"
exit "\$status"
EOF
chmod 755 "$place/pkexec"
mount --bind "$place/pkexec" /usr/bin/pkexec

# Root's side: each request is answered as it comes, as pkexec answers each caller on its own.
exec 3<>"$place/requests"
serve() {
    local reply caller
    while read -r reply caller _ source target expected <&3; do
        (
            if [[ -x "$place/prompt-waits" ]]; then "$place/prompt-waits"; fi
            status=0
            env -i PKEXEC_UID="$caller" "$helper" "$source" "$target" "$expected" \
                2>>"$place/helper.log" || status=$?
            echo "$status" >"$reply"
        ) &
    done
}
serve &
server=$!

as_player() {
    setpriv --reuid=65534 --regid=65534 --clear-groups \
        env -i XDG_RUNTIME_DIR="$place/runtime" HOME="$place/runtime" LC_ALL=C.UTF-8 "$@"
}

fresh() {
    stored Kelvra "version=12" "build 300" "volume=5" "speed=1" "name=Bob" >"$cfg"
    chmod 644 "$cfg"
}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
value() { "$syscfg" get "$cfg" "$1"; }

echo "== two players set at once, each through the helper"
rounds=100
lost=0
refused=0
for round in $(seq "$rounds"); do
    fresh
    : >"$place/helper.log"
    first=0
    second=0
    as_player "$syscfg" set "$cfg" "volume=$round" 2>"$place/first.err" &
    first_pid=$!
    as_player "$syscfg" set "$cfg" "speed=$round" 2>"$place/second.err" &
    second_pid=$!
    wait "$first_pid" || first=$?
    wait "$second_pid" || second=$?
    if ((first != 0 || second != 0)); then
        refused=$((refused + 1))
        echo "round $round: $(cat "$place/first.err" "$place/second.err")" >&2
        echo "the helper said: $(cat "$place/helper.log" 2>/dev/null)" >&2
        continue
    fi
    if [[ "$(value volume)" != "$round" || "$(value speed)" != "$round" ]]; then
        lost=$((lost + 1))
    fi
done
echo "$rounds rounds: $lost with a change lost, $refused with a save refused"
((lost == 0)) || fail "$lost of $rounds rounds lost a change that was reported saved"
((refused == 0)) || fail "$refused of $rounds rounds refused a save"

# The next prompt waits while root's own syscfg, which may write the folder, saves a change.
change_while_prompt_waits() {
    cat >"$place/prompt-waits" <<EOF
#!/bin/sh
rm -f "$place/prompt-waits"
"$syscfg" set "$cfg" name=Eve
EOF
    chmod 755 "$place/prompt-waits"
}

echo "== another program changes the file while the prompt is up"
change_while_prompt_waits
fresh
status=0
as_player "$syscfg" set "$cfg" volume=7 2>"$place/set.err" || status=$?
((status == 0)) || fail "set after a change during the prompt: status $status, $(cat "$place/set.err")"
[[ "$(value volume)" == 7 ]] || fail "set after a change during the prompt: volume=$(value volume)"
[[ "$(value name)" == Eve ]] || fail "set after a change during the prompt lost it: name=$(value name)"
grep -q "was changed by another program since it was read; reading it again" "$place/set.err" ||
    fail "set did not say it made the change anew: $(cat "$place/set.err")"

change_while_prompt_waits
fresh
status=0
as_player env EDITOR="$editor $place/runtime/editor.log replace volume=5 volume=9" \
    "$syscfg" edit "$cfg" 2>"$place/edit.err" || status=$?
((status == 1)) || fail "edit after a change during the prompt: status $status"
[[ "$(value name)" == Eve ]] || fail "edit after a change during the prompt lost it: name=$(value name)"
[[ "$(value volume)" == 5 ]] || fail "edit wrote over the change: volume=$(value volume)"
grep -q "was changed by another program since it was read; nothing written" "$place/edit.err" ||
    fail "edit did not say the file changed: $(cat "$place/edit.err")"
kept="$(sed -n 's/^syscfg: your edited text is kept in //p' "$place/edit.err")"
if [[ -z "$kept" ]] || ! grep -q "volume=9" "$kept"; then
    fail "edit did not keep the text: $(cat "$place/edit.err")"
fi

if ((failures > 0)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "all passed"
