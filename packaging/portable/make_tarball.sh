#!/usr/bin/env bash
# Makes the portable Linux download, syseditor-VERSION-linux-x86_64.tar.xz, from a build of the
# portable programs (SYSEDITOR_PORTABLE=ON): one folder to unpack anywhere, holding the editor and
# syscfg, the Debian libraries and Qt plugins they need, each ELF's RPATH pointing into the folder,
# and the licence, the notices of every bundled library, the icon, the manual pages and the faces
# the look names. The host keeps what every Linux desktop has and what AppImages leave to it too:
# the C and C++ libraries, OpenGL, Xlib and libxcb, fontconfig, FreeType, HarfBuzz, GLib and D-Bus,
# and what those bring along and may need newer than Debian 12's (zlib, expat, libuuid, systemd's
# library): one copy of each is loaded, and the host's must serve its own libraries too.
#   make_tarball.sh BUILD OUTPUT_FOLDER
set -euo pipefail

build="$(realpath "$1")"
output="$(realpath "$2")"
source="$(cd "$(dirname "$0")/../.." && pwd)"
here="$source/packaging/portable"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
grep -qx 'SYSEDITOR_PORTABLE:BOOL=ON' "$build/CMakeCache.txt" ||
    { echo "$build is no build of the portable programs (SYSEDITOR_PORTABLE=ON)" >&2; exit 1; }
name="syseditor-$version-linux-x86_64"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
folder="$stage/$name"

# Left to the host, by file name.
host_library='^(ld-linux-x86-64|libc|libm|libmvec|libdl|libpthread|librt|libresolv|libutil|libstdc\+\+|libgcc_s|libGL|libGLX|libEGL|libOpenGL|libGLdispatch|libdrm|libgbm|libX11|libX11-xcb|libxcb|libXau|libXdmcp|libfontconfig|libfreetype|libharfbuzz|libglib-2\.0|libgobject-2\.0|libgio-2\.0|libgmodule-2\.0|libgthread-2\.0|libdbus-1|libsystemd|libz|libexpat|libuuid)\.so'
qt_plugins="$(dirname "$(dirname "$(dpkg -L libqt6gui6 | grep '/platforms/libqxcb\.so$')")")"
plugins=(platforms/libqxcb.so
    # Dead keys and the compose key, and the input methods of CJK text (IBus).
    platforminputcontexts/libcomposeplatforminputcontextplugin.so
    platforminputcontexts/libibusplatforminputcontextplugin.so)

mkdir -p "$folder"/{bin,lib,notices,share/fonts,share/man/man1,share/mime,share/syseditor}
install -m 755 "$build/app/syseditor" "$build/cli/syscfg" "$folder/bin/"
strip --strip-unneeded "$folder/bin/syseditor" "$folder/bin/syscfg"
for plugin in "${plugins[@]}"; do
    mkdir -p "$folder/plugins/$(dirname "$plugin")"
    install -m 644 "$qt_plugins/$plugin" "$folder/plugins/$plugin"
done
# Qt's own words (the open dialog's) in each language the programs speak, from Debian's
# qt6-translations-l10n.
qt_languages=(de fr es it pt_BR pl ru tr ja zh_CN ko)
qt_translations=()
for language in "${qt_languages[@]}"; do
    qt_translations+=("/usr/share/qt6/translations/qtbase_$language.qm")
done
mkdir -p "$folder/translations"
install -m 644 "${qt_translations[@]}" "$folder/translations/"
cat >"$folder/bin/qt.conf" <<'CONF'
[Paths]
Prefix = ..
Plugins = plugins
Translations = translations
CONF

# Every library the programs and plugins name, and the ones those name, but the host's: a library
# that only one of the host's needs is the host's business.
declare -A bundled=()
queue=("$folder/bin/syseditor" "$folder/bin/syscfg")
for plugin in "${plugins[@]}"; do queue+=("$folder/plugins/$plugin"); done
while ((${#queue[@]} > 0)); do
    file="${queue[0]}"
    queue=("${queue[@]:1}")
    found="$(ldd "$file")"
    while read -r soname; do
        [[ "$soname" =~ $host_library ]] && continue
        [[ -n "${bundled[$soname]:-}" ]] && continue
        path="$(awk -v soname="$soname" '$1 == soname && $2 == "=>" {print $3}' <<<"$found")"
        [[ -f "$path" ]] || { echo "$file needs $soname, which is not found" >&2; exit 1; }
        bundled[$soname]="$(realpath "$path")"
        install -m 644 "$path" "$folder/lib/$soname"
        queue+=("$folder/lib/$soname")
    done < <(readelf --dynamic --wide "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
done

# RPATH rather than RUNPATH: it is searched before LD_LIBRARY_PATH, which a launcher such as
# Steam's may point at libraries of its own.
for program in "$folder"/bin/syseditor "$folder"/bin/syscfg; do
    patchelf --force-rpath --set-rpath '$ORIGIN/../lib' "$program"
done
for library in "$folder"/lib/*; do
    patchelf --force-rpath --set-rpath '$ORIGIN' "$library"
done
for plugin in "${plugins[@]}"; do
    patchelf --force-rpath --set-rpath '$ORIGIN/../../lib' "$folder/plugins/$plugin"
done

read -r glibc glibcxx < <("$here/needed_versions.sh" "$folder"/bin/{syseditor,syscfg} \
    "$folder"/lib/* "$folder"/plugins/*/*)
sed -e "s/@GLIBC_NEEDED@/${glibc#GLIBC_}/" -e "s/@GLIBCXX_NEEDED@/${glibcxx#GLIBCXX_}/" \
    "$here/launcher.sh" >"$folder/syseditor"
chmod 755 "$folder/syseditor"
ln -s syseditor "$folder/syscfg"
install -m 644 "$here/desktop_entry.sh" "$build/app/syseditor.desktop" "$folder/share/syseditor/"

# The window's faces, as the Debian package has its system install them, and the picture,
# manual pages and file type the Debian package installs.
faces=(/usr/share/wine/fonts/tahoma.ttf /usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf)
install -m 644 "${faces[@]}" "$folder/share/fonts/"
install -m 644 -D "$source/resources/syseditor.png" "$folder/share/icons/hicolor/64x64/apps/syseditor.png"
for size in 48 128 256; do
    install -m 644 -D "$source/resources/syseditor-$size.png" \
        "$folder/share/icons/hicolor/${size}x$size/apps/syseditor.png"
done
install -m 644 "$build/packaging/linux/syseditor.1" "$build/cli/syscfg.1" "$folder/share/man/man1/"
install -m 644 "$build/app/syseditor-mime.xml" "$folder/share/mime/syseditor.xml"
install -m 644 "$source/LICENSE" "$folder/LICENSE"
install -m 644 "$here/README.txt" "$folder/README.txt"

# The notices: each Debian package whose files the folder holds, its copyright file, and where
# the source of exactly that version is.
declare -A packages=()
for soname in "${!bundled[@]}"; do
    path="${bundled[$soname]}"
    package="$(dpkg -S "$path" 2>/dev/null || dpkg -S "${path#/usr}" 2>/dev/null)"
    packages[${package%%:*}]+=" lib/$soname"
done
for plugin in "${plugins[@]}"; do packages[libqt6gui6]+=" plugins/$plugin"; done
for file in "${qt_translations[@]}"; do
    packages[qt6-translations-l10n]+=" translations/$(basename "$file")"
done
for face in "${faces[@]}"; do
    package="$(dpkg -S "$face")"
    packages[${package%%:*}]+=" share/fonts/$(basename "$face")"
done
install -m 644 "$source/packaging/linux/copyright" "$folder/notices/syseditor.copyright"
install -m 644 /usr/share/common-licenses/LGPL-3 /usr/share/common-licenses/GPL-3 "$folder/notices/"
{
    cat <<'HEAD'
Libraries and faces in this folder, from Debian 12's packages

The editor and syscfg are under the MIT licence (LICENSE; syseditor.copyright tells what the
compilers put into them). Everything else in lib/, plugins/, translations/ and share/fonts/ is taken unchanged
from the Debian package named below, under the licences its copyright file (PACKAGE.copyright
here) states; the licences it names in /usr/share/common-licenses are here too. Qt is used under
the GNU Lesser General Public License version 3 (LGPL-3 here, with GPL-3, whose terms it adds
to): the Qt libraries are separate shared libraries in lib/ that you may replace with your own
build of the same Qt version, keeping the file names. The source of each package, exactly as
built, is Debian's source package of the version named, to be had with
`apt-get source SOURCE=VERSION` on Debian 12 or from
https://snapshot.debian.org/package/SOURCE/VERSION/ (with ":" written "%3a" and "+" "%2b").

HEAD
    for package in $(printf '%s\n' "${!packages[@]}" | sort); do
        read -r source_name source_version < <(dpkg-query -W \
            -f='${source:Package} ${source:Version}\n' "$package")
        install -m 644 "/usr/share/doc/$package/copyright" "$folder/notices/$package.copyright"
        echo "$package $(dpkg-query -W -f='${Version}' "$package"), source $source_name $source_version:"
        printf '    %s\n' ${packages[$package]}
    done
} >"$folder/notices/NOTICES.txt"
# The copyright files name licences by where Debian keeps them: their texts come along, beside them.
for licence in $(grep -oh 'common-licenses/[A-Za-z0-9.+-]*' "$folder"/notices/*.copyright |
    sed 's:.*/::; s/\.$//' | sort -u); do
    if [[ -f "/usr/share/common-licenses/$licence" ]]; then
        install -m 644 "/usr/share/common-licenses/$licence" "$folder/notices/"
    fi
done

mkdir -p "$output"
tar --create --xz --file "$output/$name.tar.xz" --directory "$stage" --sort=name \
    --owner=0 --group=0 --numeric-owner --mtime="@$(git -C "$source" log -1 --format=%ct 2>/dev/null || date +%s)" \
    "$name"
echo "$output/$name.tar.xz: $(du -k "$output/$name.tar.xz" | cut -f1) KiB, needs $glibc $glibcxx"
