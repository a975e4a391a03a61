#!/usr/bin/env bash
# The desktop entry and the software catalogue's metainfo as built, with the catalogues'
# translations merged in (and the metainfo with a screenshot address as a packager would give one),
# and the manual page pass their validators without a word; the file type and the polkit action,
# translated too, are well-formed.
#   desktop_metadata_test.sh SOURCE_FOLDER BUILD_FOLDER
set -euo pipefail
source_folder="$1"
build_folder="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
quiet() {
    local said
    said="$("$@" 2>&1)" || fail "$*: $said"
    [[ -z "$said" ]] || fail "$*: $said"
}

quiet desktop-file-validate "$build_folder/app/syseditor.desktop"
quiet xmllint --noout "$build_folder/app/syseditor-mime.xml" \
    "$build_folder/save_helper/org.syseditor.save-config.policy"

metainfo=("$build_folder"/packaging/linux/*.metainfo.xml)
[[ -f "${metainfo[0]}" ]] || fail "no metainfo built in $build_folder/packaging/linux"
# The validator fetches every address it finds unless told not to; the catalogue's addresses are
# checked for form here, not for being online.
appstreamcli validate --no-net --strict "${metainfo[@]}" >/dev/null ||
    appstreamcli validate --no-net --strict --explain "${metainfo[@]}" || fail "appstreamcli validate"
id="$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "${metainfo[0]}")"
version="$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "${metainfo[0]}")"
date="$(sed -n 's:.*<release version="[^"]*" date="\([^"]*\)".*:\1:p' "${metainfo[0]}")"
cmake -DOUTPUT="$work/$id.metainfo.xml" -DVERSION="$version" -DRELEASE_DATE="$date" \
    -DAPPSTREAM_ID="$id" -DSCREENSHOT_URL="https://screenshots.invalid/syseditor.png?size=1&kind=main" \
    -P "$source_folder/packaging/linux/write_metainfo.cmake"
grep -q '<image>https://screenshots.invalid/syseditor.png?size=1&amp;kind=main</image>' \
    "$work/$id.metainfo.xml" || fail "the screenshot's address is not in the metainfo"
appstreamcli validate --no-net --strict "$work/$id.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net --strict --explain "$work/$id.metainfo.xml" ||
    fail "appstreamcli validate, with a screenshot"
if cmake -DOUTPUT="$work/bad.xml" -DSCREENSHOT_URL="file:///usr/share/x.png" \
    -P "$source_folder/packaging/linux/write_metainfo.cmake" 2>/dev/null; then
    fail "a screenshot address that is no https address was taken"
fi

for manual in "$build_folder/packaging/linux/syseditor.1" "$build_folder/cli/syscfg.1"; do
    [[ -f "$manual" ]] || fail "no manual page $manual built"
    warnings="$(MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)" || fail "man: $warnings"
    [[ -z "$warnings" ]] || fail "the manual page $(basename "$manual"): $warnings"
    # Dated, and pointing at its sibling.
    head -1 "$manual" | grep -q '^\.TH [A-Z]* 1 "[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]" ' ||
        fail "$(basename "$manual") has no date: $(head -1 "$manual")"
done
grep -q '^\.BR syseditor (1)' "$build_folder/cli/syscfg.1" || fail "syscfg(1) does not name syseditor(1)"
grep -q '^\.BR syscfg (1)' "$build_folder/packaging/linux/syseditor.1" || fail "syseditor(1) does not name syscfg(1)"
