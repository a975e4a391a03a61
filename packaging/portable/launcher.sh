#!/bin/sh
# Starts the portable download's editor or syscfg (by the name it was started as) from wherever
# the folder was unpacked. The programs need a C library and a C++ library at least as new as
# those the folder was made with; an older system is told so here in a sentence instead of by the
# loader. `syseditor --install-desktop-entry` and `--remove-desktop-entry` add the editor to the
# user's menu, and as the handler of system.cfg files, or take it off again.
set -eu

# Every program started here adds to the editor's start-up: shell built-ins where they do. A link
# to the launcher (./syscfg, or one in ~/bin) leads to the folder.
case "$0" in
*/*) launcher="$0" ;;
*) launcher="$(command -v -- "$0")" ;;
esac
[ ! -L "$launcher" ] || launcher="$(readlink -f "$launcher")"
folder="${launcher%/*}"
program="${0##*/}"
[ "$program" = syscfg ] || program=syseditor
# Filled in when the folder is made: the highest versions its programs and libraries need.
glibc_needed="@GLIBC_NEEDED@"
glibcxx_needed="@GLIBCXX_NEEDED@"

refuse() {
    echo "$program: $*" >&2
    exit 127
}

# True when the version $1 (major.minor) is at least $2.
at_least() {
    have_major="${1%%.*}" have_minor="${1#*.}" need_major="${2%%.*}" need_minor="${2#*.}"
    have_minor="${have_minor%%.*}" need_minor="${need_minor%%.*}"
    [ "$have_major" -gt "$need_major" ] ||
        { [ "$have_major" -eq "$need_major" ] && [ "$have_minor" -ge "$need_minor" ]; }
}

# The C library's version, from the text of its ldd script (which every glibc installs, with the
# version `ldd --version` prints), and the C++ library's, from its file name
# (libstdc++.so.6.0.N holds GLIBCXX_3.4.N): read by the shell, as starting getconf or grep would
# cost more than the rest of the launcher.
glibc=""
if [ -r /usr/bin/ldd ]; then
    while IFS= read -r line; do
        case "$line" in
        *"echo 'ldd ("*") "[0-9]*)
            glibc="${line##*) }"
            glibc="${glibc%%[!0-9.]*}"
            break
            ;;
        esac
    done </usr/bin/ldd
fi
case "$glibc" in
[0-9]*.[0-9]*)
    at_least "$glibc" "$glibc_needed" ||
        refuse "this system's C library is glibc $glibc, and this download needs glibc" \
            "$glibc_needed or newer (Debian 12, Ubuntu 22.04, Fedora 36, Arch, SteamOS 3.5 or" \
            "later). On an older system, build the editor from its source."
    ;;
esac
# Where Debian and Ubuntu, Fedora, and Arch and SteamOS keep the C++ library.
for libstdcxx in /usr/lib/x86_64-linux-gnu/libstdc++.so.6 /usr/lib64/libstdc++.so.6 \
    /usr/lib/libstdc++.so.6; do
    [ -e "$libstdcxx" ] || continue
    revision=0
    for named in "$libstdcxx".0.*; do
        case "${named##*.so.6.0.}" in
        "" | *[!0-9]*) ;;
        *) [ "${named##*.so.6.0.}" -le "$revision" ] || revision="${named##*.so.6.0.}" ;;
        esac
    done
    [ "$revision" -eq 0 ] || [ "$revision" -ge "${glibcxx_needed##*.}" ] ||
        refuse "this system's C++ library $libstdcxx lacks GLIBCXX_$glibcxx_needed;" \
            "this download needs it (Debian 12, Ubuntu 22.04, Fedora 36, Arch, SteamOS 3.5 or later)."
    break
done

if [ "$program" = syseditor ] && [ $# -eq 1 ]; then
    case "$1" in
    --install-desktop-entry | --remove-desktop-entry)
        action=install
        [ "$1" = --install-desktop-entry ] || action=remove
        exec sh "$folder/share/syseditor/desktop_entry.sh" "$action" "$(cd "$folder" && pwd -P)"
        ;;
    esac
fi

# The folder's Qt knows only its own X11 plugin: the host's Qt settings are for the host's Qt.
unset QT_PLUGIN_PATH QT_QPA_PLATFORM_PLUGIN_PATH QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
export QT_QPA_PLATFORM=xcb
exec "$folder/bin/$program" "$@"
