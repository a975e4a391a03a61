#!/usr/bin/env bash
# cmake --install puts the program, its desktop entry and its icon where desktops look for them.
#   install_test.sh BUILD_FOLDER
set -euo pipefail
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null

for file in bin/syseditor share/applications/syseditor.desktop \
    share/icons/hicolor/48x48/apps/syseditor.png share/icons/hicolor/64x64/apps/syseditor.png \
    share/icons/hicolor/128x128/apps/syseditor.png share/icons/hicolor/256x256/apps/syseditor.png \
    share/man/man1/syseditor.1.gz share/doc/syseditor/copyright \
    share/metainfo/org.kelvra.syseditor.metainfo.xml share/mime/packages/syseditor.xml; do
    [[ -f "$prefix/$file" ]] || { echo "FAIL: $file not installed" >&2; exit 1; }
done
[[ -x "$prefix/bin/syseditor" ]] || { echo "FAIL: the program is not executable" >&2; exit 1; }

# The save helper, where the editor looks for it, and the polkit action that names it.
helper="$prefix/libexec/syseditor/syseditor-save-helper"
policy="$prefix/share/polkit-1/actions/org.syseditor.save-config.policy"
[[ -x "$helper" ]] || { echo "FAIL: the save helper is not installed" >&2; exit 1; }
[[ -f "$policy" ]] || { echo "FAIL: the polkit action is not installed" >&2; exit 1; }
grep -q '<annotate key="org.freedesktop.policykit.exec.path">/.*/libexec/syseditor/syseditor-save-helper</annotate>' \
    "$policy" || { echo "FAIL: the polkit action names another program" >&2; exit 1; }
xmllint --noout "$policy" || { echo "FAIL: the polkit action is not well-formed" >&2; exit 1; }
# polkit fills in pkexec's command line, whose last path is the file replaced: the password
# prompt names it.
message="$(xmllint --xpath 'string(//action[@id="org.syseditor.save-config"]/message)' "$policy")"
[[ "$message" == *'$(command_line)' ]] ||
    { echo "FAIL: the password prompt does not show the file to be replaced: $message" >&2; exit 1; }
entry="$prefix/share/applications/syseditor.desktop"
grep -qx 'Exec=syseditor %f' "$entry" && grep -qx 'Icon=syseditor' "$entry" ||
    { echo "FAIL: the desktop entry names another program or icon" >&2; exit 1; }

# The file type: files named system.cfg, and only those, as the system's own tool reads it.
grep -qx 'MimeType=application/x-kelvra-system-cfg;' "$entry" ||
    { echo "FAIL: the desktop entry offers the editor for no file type" >&2; exit 1; }
update-mime-database "$prefix/share/mime" >/dev/null 2>&1
globs="$(grep -v '^#' "$prefix/share/mime/globs2")"
only_ours='[0-9]+:application/x-kelvra-system-cfg:system\.cfg(:cs)?'
[[ -n "$globs" ]] && ! grep -vxE "$only_ours" <<<"$globs" ||
    { echo "FAIL: the file type is not files named system.cfg and only those: $globs" >&2; exit 1; }
