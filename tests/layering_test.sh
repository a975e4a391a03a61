#!/usr/bin/env bash
# Each layer includes only its own headers and those of the layers beneath it, so that the
# folders keep telling where a change goes: translations/ stands on nothing, platform/ on the
# system and the catalogues, config/ and
# running_client/ on platform/, editor/ and look/ on those below them, syscfg (cli/) on config/,
# running_client/ and platform/ with nothing of the editor's, and nothing below a front end
# includes one.
#   layering_test.sh SOURCE_FOLDER
set -euo pipefail
cd "$1"

# layer: the folders its files may include from, besides its own
declare -A allowed=(
    [translations]=""
    [platform]="translations"
    [save_helper]="platform translations"
    [config]="platform translations"
    [running_client]="platform translations"
    [look]="platform"
    [editor]="running_client config platform translations"
    [cli]="running_client config platform translations"
    [frontend/qt]="editor look config platform translations"
    [frontend/win32]="editor look config platform translations resources"
    [app]="frontend editor look config platform translations resources"
)

failures=0
for layer in "${!allowed[@]}"; do
    while IFS=: read -r file line included; do
        folder="${included%%/*}"
        [[ "$included" == "$folder" ]] && continue # a generated header beside the file, like ui_*.h
        [[ "$included" == "$layer"/* ]] && continue
        ok=false
        for below in ${allowed[$layer]}; do
            [[ "$folder" == "$below" ]] && ok=true
        done
        if [[ "$ok" == false ]]; then
            echo "FAIL: $file:$line includes \"$included\", above or beside $layer/" >&2
            failures=$((failures + 1))
        fi
    done < <(grep -rnoE '^#include "[^"]+"' --include='*.h' --include='*.cpp' "$layer" |
        sed -E 's/:#include "([^"]+)"$/:\1/')
done
((failures == 0)) && echo "every layer includes only its own headers and those beneath it"
exit $((failures > 0))
