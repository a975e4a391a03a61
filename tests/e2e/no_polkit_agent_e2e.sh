#!/usr/bin/env bash
# A save that needs the administrator's password in a session where no polkit agent runs, with the
# real pkexec and polkit's daemon, on a system bus of the test's own (a mount namespace of its own
# hides the machine's). Both programs run as an unprivileged player from a terminal (a pty made by
# script): the editor explains the missing agent in its boxes, as it does when started from a
# menu, and nothing asks for a password in the terminal, which nobody watches while the window is
# used; syscfg lets pkexec ask in its terminal with pkexec's own text agent, and explains the
# missing agent as the editor does when it has no terminal.
#   no_polkit_agent_e2e.sh SYSEDITOR SYSCFG INSTALLED_HELPER_PATH
# Needs root and the X server in DISPLAY.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

if [[ -z "${NO_AGENT_NAMESPACE:-}" ]]; then
    exec env NO_AGENT_NAMESPACE=1 unshare --mount --propagation private "$0" "$@"
fi
editor_program="$1"
syscfg_program="$2"
installed_helper="$3"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck source=stored_form.sh
source "$here/stored_form.sh"
# shellcheck source=drive_editor.sh
source "$here/drive_editor.sh"

place="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$place"
}
trap cleanup EXIT
chmod 755 "$place"
mkdir -m 755 "$place/bin" "$place/game"
cp "$editor_program" "$syscfg_program" "$place/bin/"
chmod 755 "$place/bin/"*
editor="$place/bin/$(basename "$editor_program")"
syscfg="$place/bin/$(basename "$syscfg_program")"
mkdir -m 700 "$place/runtime"
chown 65534:65534 "$place/runtime"
# The game's folder takes no new file from the player: a save goes through pkexec.
cfg="$place/game/system.cfg"
stored "[Kelvra]" "version=3" "lang=en" "volume=5" >"$cfg"
chmod 644 "$cfg"
cp "$cfg" "$place/expected"

# pkexec refuses a program that is not there before it asks for anything: where the helper is
# not installed, a stand-in takes its path, seen in this namespace only.
if [[ ! -e "$installed_helper" ]]; then
    existing="$(dirname "$installed_helper")"
    while [[ ! -d "$existing" ]]; do existing="$(dirname "$existing")"; done
    mkdir "$place/upper" "$place/overlay-work"
    mount -t overlay overlay \
        -o "lowerdir=$existing,upperdir=$place/upper,workdir=$place/overlay-work" "$existing"
    mkdir -p "$(dirname "$installed_helper")"
    printf '#!/bin/sh\nexit 1\n' >"$installed_helper"
    chmod 755 "$installed_helper"
fi

# The system bus and polkit's daemon, and no agent registered with it.
mount -t tmpfs tmpfs /run/dbus
dbus-daemon --system --nofork --nopidfile &
pids+=($!)
for _ in $(seq 100); do
    [[ -S /run/dbus/system_bus_socket ]] && break
    sleep 0.1
done
/usr/lib/polkit-1/polkitd --no-debug >"$place/polkitd.log" 2>&1 &
pids+=($!)

# The player's environment; everything else is left out.
player=(env -i PATH=/usr/bin:/bin HOME="$place" XDG_RUNTIME_DIR="$place/runtime"
    DISPLAY="$DISPLAY" LC_ALL=C.UTF-8
    setpriv --reuid=65534 --regid=65534 --clear-groups)
no_agent_yet=""
for _ in $(seq 100); do
    said="$("${player[@]}" /usr/bin/pkexec --disable-internal-agent /bin/true </dev/null 2>&1)" ||
        true
    if [[ "$said" == *"No authentication agent found"* ]]; then
        no_agent_yet=yes
        break
    fi
    sleep 0.1
done
[[ -n "$no_agent_yet" ]] || fail "polkit's daemon did not answer pkexec; its output:
$(cat "$place/polkitd.log")"

agent_explained="Saving into this folder needs the administrator's password, but no polkit authentication agent is running that could ask for it."
unchanged() { cmp -s "$cfg" "$place/expected" || fail "$1 changed the file"; }

echo "syscfg without a terminal explains the missing agent"
status=0
"${player[@]}" "$syscfg" set "$cfg" volume=6 </dev/null >/dev/null 2>"$place/syscfg.err" ||
    status=$?
((status == 1)) || fail "syscfg set ended with status $status"
grep -qF "$agent_explained" "$place/syscfg.err" ||
    fail "syscfg did not explain the missing agent; it said:
$(cat "$place/syscfg.err")"
unchanged "syscfg without a terminal"

echo "syscfg in a terminal lets pkexec ask for the password there"
printf 'not the password\n' |
    script -qfec "$(printf '%q ' "${player[@]}" "$syscfg" set "$cfg" volume=6)" \
        "$place/syscfg.typescript" >/dev/null || true
grep -q "AUTHENTICATING FOR" "$place/syscfg.typescript" ||
    fail "pkexec did not ask in syscfg's terminal; the terminal showed:
$(cat "$place/syscfg.typescript")"
unchanged "syscfg in a terminal"

echo "the editor started from a terminal explains the missing agent in its boxes"
# The terminal's input stays open and silent: a question asked there would wait for ever.
mkfifo "$place/keyboard"
exec 4<>"$place/keyboard"
script -qfec "$(printf '%q ' "${player[@]}" "$editor" "$cfg")" "$place/editor.typescript" \
    <"$place/keyboard" >/dev/null &
pids+=($!)
main=$(wait_for_window "^${editor_caption:?}\$") || fail "the editor window did not appear"
pids=("$(xdotool getwindowpid "$main")" "${pids[@]}")
take_editor_origin "$main"
click_text
xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key ctrl+s
for box in "the notice before the password is asked for" "the missing agent" "the failed move" \
    "the failed save"; do
    answer_one_box "$box"
done
no_box_follows "the failed save"
if grep -qE "AUTHENTICATING|Password" "$place/editor.typescript"; then
    fail "a password was asked for in the editor's terminal:
$(cat "$place/editor.typescript")"
fi
unchanged "the editor"
echo "OK"
