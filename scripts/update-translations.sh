#!/usr/bin/env bash
# Extracts every text the programs show from the sources into the template
# translations/po/syseditor.pot, then merges the template into every language's catalogue, where
# new texts come in untranslated and changed ones fuzzy, for the translators.
#   scripts/update-translations.sh            the template and every catalogue
#   scripts/update-translations.sh --template FILE   only the template, written to FILE (the
#                                                    test that the committed one is up to date)
set -euo pipefail
cd "$(dirname "$0")/.."

template=translations/po/syseditor.pot
only_template=false
if [[ "${1:-}" == "--template" ]]; then
    template="$2"
    only_template=true
fi

# The C++ sources of every folder of the programs, in a fixed order so that the template does not
# change with the file system's. The references name files without lines, so that the template
# changes only when the texts do.
mapfile -t sources < <(find app cli config editor frontend look platform running_client \
    save_helper translations -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

xgettext --from-code=UTF-8 -C --add-location=file --add-comments=TRANSLATORS: \
    --keyword=Translate --keyword=TranslatePlural:1,2 --keyword=TranslateIn:1c,2 \
    --keyword=TranslatableText \
    --package-name=syseditor --msgid-bugs-address=none --force-po \
    --output="$work/code.pot" "${sources[@]}"

# The texts outside the C++ sources: the software centre's metainfo, the polkit action and the
# file type's name by the rules gettext, polkit and shared-mime-info install for those formats
# (/usr/share/gettext/its), the desktop entry's keys that a user reads, and the installer's own
# texts, written in a desktop entry's syntax (packaging/windows/installer_texts.ini). Their notes
# for translators start with TRANSLATORS, as the code's do. Another file of texts goes here, as
# one more part.
for rules in metainfo:appstream polkit:polkitd shared-mime-info:shared-mime-info; do
    if [[ ! -e "/usr/share/gettext/its/${rules%%:*}.its" ]]; then
        echo "gettext's rules for ${rules%%:*} files are missing: install Debian's ${rules#*:}" >&2
        exit 1
    fi
done
xgettext --from-code=UTF-8 --add-location=file --add-comments=TRANSLATORS --force-po \
    --package-name=syseditor --msgid-bugs-address=none \
    --output="$work/metainfo-policy.pot" \
    packaging/linux/syseditor.metainfo.xml.in save_helper/org.syseditor.save-config.policy.in \
    resources/syseditor-mime.xml
xgettext --language=Desktop --add-location=file --add-comments=TRANSLATORS --keyword \
    --keyword=Name --keyword=GenericName --keyword=Comment --keyword=Keywords --force-po \
    --package-name=syseditor --msgid-bugs-address=none \
    --output="$work/desktop.pot" resources/syseditor.desktop
xgettext --language=Desktop --add-location=file --add-comments=TRANSLATORS --keyword \
    --keyword=Text --force-po --package-name=syseditor --msgid-bugs-address=none \
    --output="$work/installer.pot" packaging/windows/installer_texts.ini
parts=("$work/code.pot" "$work/metainfo-policy.pot" "$work/desktop.pot" "$work/installer.pot")

msgcat --sort-by-file --add-location=file --force-po --output-file="$template" "${parts[@]}"

if [[ "$only_template" == true ]]; then
    exit 0
fi
for catalogue in translations/po/*.po; do
    [[ -e "$catalogue" ]] || continue
    msgmerge --quiet --update --backup=none "$catalogue" "$template"
done
