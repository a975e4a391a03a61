#!/usr/bin/env bash
# cmake --install puts each program, its manual page and, for the editor, its desktop entry, icons,
# file type and save helper where the system looks for them; the polkit action where polkit reads
# it, whatever the prefix. Installs with the build's prefix (the default one in the test builds)
# into a staging folder, as a packager would.
#   install_test.sh BUILD_FOLDER [--editor]
# Without --editor (a build without the window), syscfg alone.
set -euo pipefail
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
build_prefix="$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$1/CMakeCache.txt")"
DESTDIR="$stage" cmake --install "$1" >/dev/null
prefix="$stage$build_prefix"
with_editor="${2:-}"

# What is installed, one file a row: its kind, then its place in the prefix.
installed=(
    "program bin/syscfg"
    "manual share/man/man1/syscfg.1.gz"
)
if [[ "$with_editor" == --editor ]]; then
    installed+=(
        "program bin/syseditor"
        "manual share/man/man1/syseditor.1.gz"
        "program libexec/syseditor/syseditor-save-helper"
        "file share/applications/syseditor.desktop"
        "file share/icons/hicolor/48x48/apps/syseditor.png"
        "file share/icons/hicolor/64x64/apps/syseditor.png"
        "file share/icons/hicolor/128x128/apps/syseditor.png"
        "file share/icons/hicolor/256x256/apps/syseditor.png"
        "file share/doc/syseditor/copyright"
        "file share/metainfo/org.kelvra.syseditor.metainfo.xml"
        "file share/mime/packages/syseditor.xml"
    )
fi
for row in "${installed[@]}"; do
    read -r kind file <<<"$row"
    path="$prefix/$file"
    [[ -f "$path" ]] || fail "$file not installed"
    case "$kind" in
    program) [[ -x "$path" ]] || fail "$file is not executable" ;;
    manual)
        name="$(basename "$file" .1.gz)"
        zcat "$path" | head -1 | grep -q "^\.TH ${name^^} 1 " || fail "$file is no manual page"
        ! zcat "$path" | grep -q '@[A-Z_]*@' || fail "$file holds unreplaced variables"
        ;;
    esac
done
"$prefix/bin/syscfg" --version | grep -qx "syscfg [0-9.]*" || fail "the installed syscfg does not run"
[[ "$with_editor" == --editor ]] || exit 0

# The polkit action lies where the system's polkit reads actions, and names the save helper where
# the editor looks for it.
policy_dir="$(pkg-config --variable=policydir polkit-gobject-1)"
[[ "$policy_dir" == /* ]] || fail "pkg-config does not tell polkit's folder of actions"
policy="$stage$policy_dir/org.syseditor.save-config.policy"
[[ -f "$policy" ]] || fail "the polkit action is not installed in $policy_dir"
[[ "$policy_dir" == "$build_prefix"/* || ! -e "$prefix/share/polkit-1" ]] ||
    fail "a polkit action lies under $build_prefix, where polkit never reads it"
grep -q '<annotate key="org.freedesktop.policykit.exec.path">/.*/libexec/syseditor/syseditor-save-helper</annotate>' \
    "$policy" || fail "the polkit action names another program"
xmllint --noout "$policy" || fail "the polkit action is not well-formed"
# polkit fills in pkexec's command line, whose last path is the file replaced: the password
# prompt names it.
message="$(xmllint --xpath 'string(//action[@id="org.syseditor.save-config"]/message)' "$policy")"
[[ "$message" == *'$(command_line)' ]] ||
    fail "the password prompt does not show the file to be replaced: $message"
entry="$prefix/share/applications/syseditor.desktop"
grep -qx 'Exec=syseditor %f' "$entry" && grep -qx 'Icon=syseditor' "$entry" ||
    fail "the desktop entry names another program or icon"

# The file type: files named system.cfg, and only those, as the system's own tool reads it.
grep -qx 'MimeType=application/x-kelvra-system-cfg;' "$entry" ||
    fail "the desktop entry offers the editor for no file type"
update-mime-database "$prefix/share/mime" >/dev/null 2>&1
globs="$(grep -v '^#' "$prefix/share/mime/globs2")"
only_ours='[0-9]+:application/x-kelvra-system-cfg:system\.cfg(:cs)?'
[[ -n "$globs" ]] && ! grep -vxE "$only_ours" <<<"$globs" ||
    fail "the file type is not files named system.cfg and only those: $globs"
