#!/usr/bin/env bash
# The committed template holds exactly the texts the code marks now: extracted again, it differs
# at most in the date it was made.
#   template_up_to_date_test.sh SOURCE_FOLDER
set -euo pipefail
cd "$1"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
scripts/update-translations.sh --template "$work/syseditor.pot"
without_date() { grep -v '^"POT-Creation-Date: ' "$1"; }
if ! diff -u <(without_date translations/po/syseditor.pot) <(without_date "$work/syseditor.pot"); then
    echo "FAIL: translations/po/syseditor.pot is not the code's: run scripts/update-translations.sh" >&2
    exit 1
fi
