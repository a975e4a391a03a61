#!/bin/sh
# Starts the portable download's editor or syscfg (by the name it was started as) from wherever
# the folder was unpacked. The programs need a C library and a C++ library at least as new as
# those the folder was made with; an older system is told so here in a sentence instead of by the
# loader. `syseditor --install-desktop-entry` and `--remove-desktop-entry` add the editor to the
# user's menu, and as the handler of system.cfg files, or take it off again.
set -eu

folder="$(dirname "$(readlink -f "$0")")"
program="$(basename "$0")"
[ "$program" = syscfg ] || program=syseditor
# Filled in when the folder is made: the highest versions its programs and libraries need.
glibc_needed="@GLIBC_NEEDED@"
glibcxx_needed="@GLIBCXX_NEEDED@"

refuse() {
    echo "$program: $*" >&2
    exit 127
}

# True when the dotted version $1 is at least $2.
at_least() {
    [ "$(printf '%s\n%s\n' "$2" "$1" | sort -t. -k1,1n -k2,2n -k3,3n | head -n 1)" = "$2" ]
}

glibc="$(getconf GNU_LIBC_VERSION 2>/dev/null | sed -n 's/^glibc //p')" || glibc=""
if [ -n "$glibc" ] && ! at_least "$glibc" "$glibc_needed"; then
    refuse "this system's C library is glibc $glibc, and this download needs glibc" \
        "$glibc_needed or newer (Debian 12, Ubuntu 22.04, Fedora 36, Arch, SteamOS 3.5 or later)." \
        "On an older system, build the editor from its source."
fi
libstdcxx="$( (ldconfig -p || /sbin/ldconfig -p) 2>/dev/null |
    sed -n 's/^[[:space:]]*libstdc++\.so\.6 (libc6,x86-64) => //p' | head -n 1)" || libstdcxx=""
if [ -n "$libstdcxx" ] && ! grep -aq "GLIBCXX_$glibcxx_needed" "$libstdcxx"; then
    refuse "this system's C++ library $libstdcxx lacks GLIBCXX_$glibcxx_needed (GCC 12's);" \
        "this download needs it (Debian 12, Ubuntu 22.04, Fedora 36, Arch, SteamOS 3.5 or later)."
fi

if [ "$program" = syseditor ] && [ $# -eq 1 ]; then
    case "$1" in
    --install-desktop-entry) exec sh "$folder/share/syseditor/desktop_entry.sh" install "$folder" ;;
    --remove-desktop-entry) exec sh "$folder/share/syseditor/desktop_entry.sh" remove "$folder" ;;
    esac
fi

# The folder's Qt knows only its own X11 plugin: the host's Qt settings are for the host's Qt.
unset QT_PLUGIN_PATH QT_QPA_PLATFORM_PLUGIN_PATH QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
export QT_QPA_PLATFORM=xcb
exec "$folder/bin/$program" "$@"
