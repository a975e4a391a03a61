# Runs Windows programs under Wine as a player would: as an unprivileged user when the tests run
# as root, in a Wine prefix and a home folder of that user's own. Sourced; defines
#   as_player CMD...       runs a command as that user, in the prefix
#   wine_program PROG ARGS  runs a Windows program that way
#   start_wine_program PROG ARGS  starts it in the background; $! is then the program's process
#   prepare_prefix         makes the prefix once; a while the first time
#   begin_wine_session     ends whatever Wine still runs in the prefix, so that the programs
#                          started next show their windows on the X server in DISPLAY
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEDEBUG=-all

# Debian's Wine comes without Wine's preloader, which keeps the addresses Wine needs free before
# anything else takes them; with the kernel's address randomisation, about one start in a
# thousand then fails with "failed to map the shared user data" (c0000018) before the program
# runs. Without the randomisation the addresses are always free.
player_run=(setarch "$(uname -m)" --addr-no-randomize)
if ((EUID == 0)); then
    player_run+=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    player_id=65534
else
    player_id=$EUID
fi
prefix="${TMPDIR:-/tmp}/syseditor-wineprefix-$player_id"
# Wine links the prefix's Desktop and Documents to the home folder it runs with, and the open
# dialog browses them: the home must outlive every run.
player_home="$prefix/home"

# The prefix is the player's own: made by them, never someone else's folder or link.
if [[ ! -e "$prefix" ]]; then
    mkdir -m 700 "$prefix"
    ((EUID == 0)) && chown 65534:65534 "$prefix"
fi
if [[ -L "$prefix" || "$(stat -c %u "$prefix")" != "$player_id" ]]; then
    echo "refusing the Wine prefix $prefix: not the test user's own" >&2
    exit 1
fi

as_player() { "${player_run[@]}" env HOME="$player_home" WINEPREFIX="$prefix" "$@"; }

wine_program() { as_player "$wine" "$@"; }

start_wine_program() {
    (exec "${player_run[@]}" env HOME="$player_home" WINEPREFIX="$prefix" "$wine" "$@") &
}

as_player mkdir -p "$player_home"

# Wine keeps one session per prefix for a few seconds after its last program, with a desktop on
# the X server of the program that began it; a program started into a session begun for another X
# server, or for none, never shows a window. Every run that shows windows begins its own.
begin_wine_session() { as_player "$wineserver" -k 2>/dev/null || true; }

prepare_prefix() {
    # A prefix made while Wine's folder links pointed at a home that is gone is made anew.
    local desktop
    for desktop in "$prefix"/drive_c/users/*/Desktop; do
        if [[ -L "$desktop" && ! -e "$desktop" ]]; then
            as_player "$wineserver" -k 2>/dev/null || true
            find "$prefix" -mindepth 1 -maxdepth 1 ! -name home -exec rm -rf {} +
        fi
    done
    as_player "$wine" wineboot --init >/dev/null 2>&1
}
