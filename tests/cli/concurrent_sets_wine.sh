#!/usr/bin/env bash
# Several syscfg.exe set at once on one file under Wine, round after round, each changing a key of
# its own: every one that reports success has its change in the file afterwards, every one
# reports success (the others' saves are waited out, never refused), and nothing but the config
# is left in its folder.
#   concurrent_sets_wine.sh SYSCFG.EXE [ROUNDS [AT_ONCE]]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../win32/wine_player.sh
source "$here/../win32/wine_player.sh"
# shellcheck source=../e2e/stored_form.sh
source "$here/../e2e/stored_form.sh"
rounds="${2:-100}"
at_once="${3:-3}"

work="$(mktemp -d)"
trap 'as_player "$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$1" "$work/"
program="$work/$(basename "$1")"
mkdir -m 777 "$work/game"
cfg="$work/game/system.cfg"
windows_cfg="Z:${cfg//\//\\}"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# One Wine session for all the rounds, so that the programs start at once rather than one after
# the prefix's start-up.
as_player "$wineserver" -p 60

for ((round = 1; round <= rounds; round++)); do
    lines=(a b c)
    for ((each = 1; each <= at_once; each++)); do lines+=("key$each=old"); done
    stored "${lines[@]}" >"$cfg"
    chmod 666 "$cfg"
    pids=()
    for ((each = 1; each <= at_once; each++)); do
        wine_program "$program" set "$windows_cfg" "key$each=round$round" \
            >"$work/out$each" 2>&1 &
        pids+=($!)
    done
    for ((each = 1; each <= at_once; each++)); do
        status=0
        wait "${pids[each - 1]}" || status=$?
        ((status == 0)) || fail "round $round: set $each exited $status: $(cat "$work/out$each")"
        decoded "$cfg" | grep -qx "key$each=round$round" ||
            fail "round $round: set $each's change is not in the file"
    done
    left="$(find "$work/game" -mindepth 1 ! -name system.cfg -printf '%f ')"
    [[ -z "$left" ]] || fail "round $round: left beside the config: $left"
    rm -f "$work/game/"*
    ((failures == 0)) || break
done

if ((failures > 0)); then
    echo "$failures failed" >&2
    exit 1
fi
echo "$rounds rounds of $at_once syscfg.exe set at once under Wine: no change lost, none refused"
