#!/usr/bin/env bash
# Every language's catalogue is there and whole: each message of the template translated, none
# fuzzy, and every translation's placeholders, plural forms and access key as msgfmt checks them.
#   catalogues_complete_test.sh SOURCE_FOLDER
set -euo pipefail
cd "$1/translations/po"

languages=(de fr es it pt_BR pl ru tr ja zh_CN ko)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failures=0
for language in "${languages[@]}"; do
    if [[ ! -e "$language.po" ]]; then
        echo "FAIL: no catalogue $language.po" >&2
        failures=$((failures + 1))
        continue
    fi
    # Against the template as the code has it now, so that a message the catalogue has not yet
    # merged counts as untranslated.
    msgmerge --quiet --no-fuzzy-matching --output-file="$work/$language.po" "$language.po" \
        syseditor.pot
    if ! statistics="$(LC_ALL=C msgfmt -c --check-accelerators='&' --statistics \
        --output-file=/dev/null "$work/$language.po" 2>&1)"; then
        echo "FAIL: $language.po: $statistics" >&2
        failures=$((failures + 1))
        continue
    fi
    echo "$language: $statistics"
    if [[ "$statistics" == *fuzzy* || "$statistics" == *untranslated* ]]; then
        echo "FAIL: $language.po is not whole" >&2
        msgattrib --only-fuzzy --no-obsolete "$work/$language.po" | grep '^msgid' | head -n 5 >&2 || true
        msgattrib --untranslated --no-obsolete "$work/$language.po" | grep '^msgid' | head -n 5 >&2 || true
        failures=$((failures + 1))
    fi
done
for catalogue in *.po; do
    [[ -e "$catalogue" ]] || continue
    if [[ " ${languages[*]} " != *" ${catalogue%.po} "* ]]; then
        echo "note: $catalogue is compiled in too"
    fi
done
exit $((failures > 0))
