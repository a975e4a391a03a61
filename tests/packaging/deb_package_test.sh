#!/usr/bin/env bash
# Installs the Debian packages as a player does, with apt-get, into a fresh minimal Debian made for
# this test: the machine that runs the tests holds the build's libraries and tools, which would
# hide a dependency a package forgets. First syscfg alone, without recommended packages, which
# must bring no Qt, no fonts and no pkexec; then the editor's package beside it. Starts the
# installed editor the way the desktop's menu does, on the X server in DISPLAY, checks that the
# desktop finds the entry, its file type, the icons, the manual pages and the catalogue data, and
# purges both packages again, which must leave none of their files.
#   deb_package_test.sh EDITOR.deb SYSCFG.deb
# Needs root (mmdebstrap's root mode); the archive is the host's release on deb.debian.org.
set -euo pipefail

if [[ "${1:-}" != "--in-root" ]]; then
    [[ -f "${1:-}" && -f "${2:-}" ]] || { echo "usage: $0 EDITOR.deb SYSCFG.deb" >&2; exit 2; }
    [[ -n "${DISPLAY:-}" ]] || { echo "FAIL: no X server in DISPLAY" >&2; exit 1; }
    if ((EUID != 0)); then
        exec sudo --preserve-env=DISPLAY "$0" "$@"
    fi
    SYSEDITOR_DEB="$(realpath "$1")"
    SYSCFG_DEB="$(realpath "$2")"
    export SYSEDITOR_DEB SYSCFG_DEB
    suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    # The root lives only as long as mmdebstrap runs; the checks run as its last hook, while
    # mmdebstrap holds /proc, /dev and /sys mounted in it and keeps services from starting.
    exec mmdebstrap --quiet --mode=root --variant=minbase --format=null \
        --customize-hook="\"$(realpath "$0")\" --in-root \"\$1\"" "$suite" /dev/null
fi

root="$2"
deb="$SYSEDITOR_DEB"
syscfg_deb="$SYSCFG_DEB"
source "$(dirname "$(realpath "$0")")/../support/x_search.sh"
package="$(dpkg-deb --field "$deb" Package)"
syscfg_package="$(dpkg-deb --field "$syscfg_deb" Package)"
# The programs say the release's version, without the packaging's Debian revision.
version="$(dpkg-deb --field "$deb" Version)"
version="${version%-*}"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
in_root() { chroot "$root" "$@"; }
work="$(mktemp -d)"
editor=""
trap 'if [[ -n "$editor" ]]; then kill "$editor" 2>/dev/null; fi; rm -rf "$work"' EXIT
files_of_root() { (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev \) -prune -o -print | sort); }

installed_packages() { in_root dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" {print $2}' | sort; }
# Without recommended packages: what a program needs to start must be in Depends.
apt_install() {
    DEBIAN_FRONTEND=noninteractive in_root apt-get install -y -qq --no-install-recommends "$@" \
        >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "apt-get install $*"; }
}

echo "-- apt-get install ./$(basename "$syscfg_deb") alone into a fresh $(. "$root/etc/os-release" && echo "$PRETTY_NAME")"
files_of_root >"$work/files-before"
cp "$deb" "$syscfg_deb" "$root/tmp/"
chmod 644 "$root/tmp/$(basename "$deb")" "$root/tmp/$(basename "$syscfg_deb")"
in_root apt-get update -qq
installed_packages >"$work/packages-before"
apt_install "/tmp/$(basename "$syscfg_deb")"
in_root dpkg-query -W -f='${Status}\n' "$syscfg_package" | grep -qx 'install ok installed' || fail "syscfg not installed"
brought="$(comm -13 "$work/packages-before" <(installed_packages) | tr '\n' ' ')"
echo "   it brought: $brought"
for unwanted in qt6 qt-6 fonts- pkexec polkit; do
    [[ "$brought" != *"$unwanted"* ]] || fail "syscfg alone brought '$unwanted' packages: $brought"
done
said="$(chroot --userspec=65534:65534 "$root" /usr/bin/syscfg --version)" || fail "syscfg --version, alone"
[[ "$said" == "syscfg $version" ]] || fail "syscfg --version says '$said'"
[[ -f "$root/usr/share/man/man1/syscfg.1.gz" ]] || fail "no manual page syscfg(1)"

echo "-- apt-get install ./$(basename "$deb") ./$(basename "$syscfg_deb"): the two side by side"
apt_install "/tmp/$(basename "$deb")" "/tmp/$(basename "$syscfg_deb")"
rm "$root/tmp/$(basename "$deb")" "$root/tmp/$(basename "$syscfg_deb")"
for name in "$package" "$syscfg_package"; do
    in_root dpkg-query -W -f='${Status}\n' "$name" | grep -qx 'install ok installed' || fail "$name not installed"
    [[ -f "$root/usr/share/doc/$name/copyright" && -f "$root/usr/share/doc/$name/changelog.Debian.gz" ]] ||
        fail "$name has no copyright file or changelog"
done
mapfile -t package_files < <(in_root dpkg-query -L "$package" "$syscfg_package")

echo "-- every program of the package finds its libraries"
for file in "${package_files[@]}"; do
    [[ -f "$root$file" && ! -L "$root$file" ]] && head -c 4 "$root$file" | grep -q ELF || continue
    missing="$(in_root ldd "$file" | grep 'not found' || true)"
    [[ -z "$missing" ]] || fail "$file lacks: $missing"
done

echo "-- the save helper is installed where its polkit action names it"
helpers=()
for file in "${package_files[@]}"; do
    [[ "$file" == /usr/share/polkit-1/actions/*.policy ]] || continue
    while read -r program; do
        [[ -x "$root$program" ]] || fail "$(basename "$file") names $program, which is not installed"
        helpers+=("$program")
    done < <(sed -n 's:.*<annotate key="org.freedesktop.policykit.exec.path">\(.*\)</annotate>.*:\1:p' "$root$file")
done
((${#helpers[@]} > 0)) || fail "no polkit action of the package names a program for pkexec"

echo "-- syscfg runs beside the editor"
said="$(chroot --userspec=65534:65534 "$root" /usr/bin/syscfg --version)" || fail "syscfg --version"
[[ "$said" == "syscfg $version" ]] || fail "syscfg --version says '$said'"

echo "-- the font the editor recommends has Japanese, Simplified and Traditional Chinese and Korean"
font="$(dpkg-deb --field "$deb" Recommends | tr ',|' '\n\n' | grep -o '^ *fonts-[^ ]*' | head -n 1 |
    tr -d ' ')"
[[ -n "$font" ]] || fail "the editor recommends no font for Japanese, Chinese and Korean"
apt_install "$font"
for language in ja zh-cn zh-tw ko; do
    [[ -n "$(in_root fc-list ":lang=$language" family)" ]] ||
        fail "$font, which the editor recommends, has no font for the language $language"
done

echo "-- the desktop finds the entry, its file type, the icon, the manual page, the catalogue data"
entry="$root/usr/share/applications/syseditor.desktop"
[[ -f "$entry" ]] || fail "no desktop entry in /usr/share/applications"
desktop-file-validate "$entry" || fail "desktop-file-validate"
icon="$(sed -n 's/^Icon=//p' "$entry")"
for size in 48 64 128 256; do
    file "$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png" |
        grep -q "PNG image data, $size x $size" || fail "no ${size}x$size icon '$icon' in the hicolor theme"
done
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[[ -f "${metainfo[0]}" ]] || fail "no metainfo in /usr/share/metainfo"
appstreamcli validate --no-net --strict "${metainfo[@]}" >/dev/null ||
    appstreamcli validate --no-net --strict --explain "${metainfo[@]}" || fail "appstreamcli validate"
grep -q '<launchable type="desktop-id">syseditor.desktop</launchable>' "${metainfo[@]}" ||
    fail "the metainfo does not launch the desktop entry"
# Each language of the catalogues names the editor in the menu and the software centre, and words
# the password prompt.
policy="$root/usr/share/polkit-1/actions/org.syseditor.save-config.policy"
for catalogue in "$(dirname "$(realpath "$0")")"/../../translations/po/*.po; do
    [[ -e "$catalogue" ]] || continue
    language="$(basename "$catalogue" .po)"
    grep -q "^Name\[$language\]=" "$entry" || fail "the desktop entry has no name in $language"
    grep -q "<summary xml:lang=\"$language\">" "${metainfo[@]}" ||
        fail "the metainfo has no summary in $language"
    grep -q "<message xml:lang=\"$language\">" "$policy" ||
        fail "the polkit action has no message in $language"
done
[[ -f "$root/usr/share/man/man1/syseditor.1.gz" ]] || fail "no manual page syseditor(1)"
# The file type the entry offers the editor for is the one the package teaches the desktop.
mime_type="$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$entry")"
[[ -n "$mime_type" ]] || fail "the desktop entry offers the editor for no file type"
xmllint --noout "$root/usr/share/mime/packages/syseditor.xml" ||
    fail "no well-formed file type in /usr/share/mime/packages"
grep -q "<mime-type type=\"$mime_type\">" "$root/usr/share/mime/packages/syseditor.xml" ||
    fail "the package does not define the entry's file type $mime_type"

echo "-- the menu's command starts the installed editor and its window shows"
# Started from the menu, no file takes the place of the entry's %f: the desktop drops it.
command="$(sed -n 's/^Exec=//p' "$entry" | sed 's/ %f$//')"
[[ "$(in_root sh -c "command -v ${command%% *}")" == /usr/bin/syseditor ]] ||
    fail "the entry's command '$command' is not the installed program"
# As an ordinary user, the way a player starts it; the entry's command is split into words as the
# desktop splits it.
chroot --userspec=65534:65534 "$root" env -i HOME=/tmp PATH=/usr/bin:/bin DISPLAY="$DISPLAY" \
    $command >"$work/editor.log" 2>&1 &
editor=$!
title="${editor_caption:?}"
window="$(wait_for_window "^$title\$" 30)" || {
    cat "$work/editor.log"
    fail "no window titled '$title' within 30 s"
}
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) sleep 0.2 key Escape
timeout 10 tail --pid="$editor" -f /dev/null || fail "Esc did not close the installed editor"
wait "$editor" || fail "the installed editor ended with status $?"
editor=""

echo "-- apt-get purge leaves none of the packages' files"
DEBIAN_FRONTEND=noninteractive in_root apt-get purge -y -qq "$package" >/dev/null
[[ -x "$root/usr/bin/syscfg" ]] || fail "purging the editor took syscfg away"
DEBIAN_FRONTEND=noninteractive in_root apt-get purge -y -qq "$syscfg_package" >/dev/null
for name in "$package" "$syscfg_package"; do
    if in_root dpkg-query -W -f='${Status}\n' "$name" 2>/dev/null | grep -q 'installed'; then
        fail "$name still installed"
    fi
done
for file in "${package_files[@]}"; do
    if [[ -e "$root$file" && ! -d "$root$file" ]]; then fail "left behind: $file"; fi
done
# Folders of its own go too; one that a package it brought along also ships (shared-mime-info's
# /usr/share/mime, which Qt needs) stays with that package.
for file in "${package_files[@]}"; do
    if [[ -d "$root$file" ]] && ! grep -qx ".$file" "$work/files-before" &&
        ! in_root dpkg-query -S "$file" >/dev/null 2>&1; then
        fail "left behind: $file/"
    fi
done
echo "-- the packages install alone and side by side, the editor starts, shows its window, and both go cleanly"
