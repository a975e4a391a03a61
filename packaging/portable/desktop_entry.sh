#!/bin/sh
# Adds the unpacked portable editor to the user's application menu and makes it the user's handler
# of system.cfg files, or takes both off again; only under the user's XDG data and configuration
# folders (~/.local/share, ~/.config), never outside the home.
#   desktop_entry.sh install|remove FOLDER
set -eu

action="$1"
folder="$2"
data="${XDG_DATA_HOME:-$HOME/.local/share}"
config="${XDG_CONFIG_HOME:-$HOME/.config}"
id=syseditor-portable.desktop
entry="$data/applications/$id"
mime_type=application/x-kelvra-system-cfg
file_type="$data/mime/packages/syseditor-portable.xml"
choices="$config/mimeapps.list"

# The desktop's caches of the two folders, where the desktop has the tools to renew them.
refresh() {
    if command -v update-mime-database >/dev/null 2>&1 && [ -d "$data/mime/packages" ]; then
        update-mime-database "$data/mime" >/dev/null 2>&1 || true
    fi
    if command -v update-desktop-database >/dev/null 2>&1; then
        update-desktop-database "$data/applications" >/dev/null 2>&1 || true
    fi
}

# The user's choices without ours.
forget_choice() {
    [ -f "$choices" ] || return 0
    grep -v -x "$mime_type=$id;\{0,1\}" "$choices" >"$choices.new" || true
    mv "$choices.new" "$choices"
}

case "$action" in
install)
    # The desktop entry's Exec quotes the path, with its quote, backquote, dollar and backslash
    # escaped, and a percent sign doubled.
    launcher="$(printf '%s' "$folder/syseditor" |
        sed -e 's/[\\"`$]/\\\\&/g' -e 's/%/%%/g')"
    mkdir -p "$data/applications" "$data/mime/packages" "$config"
    cp "$folder/share/mime/syseditor.xml" "$file_type"
    # The Debian package's entry, named in every language of the catalogues, starting this
    # folder's launcher with this folder's icon.
    launcher="$launcher" icon="$folder/share/icons/hicolor/256x256/apps/syseditor.png" awk '
        /^Exec=/ { print "Exec=\"" ENVIRON["launcher"] "\" %f"; next }
        /^Icon=/ { print "Icon=" ENVIRON["icon"]; next }
        { print }' "$folder/share/syseditor/syseditor.desktop" >"$entry"
    forget_choice
    # The default application for system.cfg files, in the section the desktop reads it from.
    touch "$choices"
    awk -v choice="$mime_type=$id;" '
        /^\[/ {
            if (in_defaults && !done) { print choice; done = 1 }
            in_defaults = ($0 == "[Default Applications]")
        }
        { print }
        END {
            if (!done) {
                if (!in_defaults) print "[Default Applications]"
                print choice
            }
        }' "$choices" >"$choices.new"
    mv "$choices.new" "$choices"
    refresh
    echo "The editor is in your application menu and opens system.cfg files: $entry"
    ;;
remove)
    rm -f "$entry" "$file_type"
    forget_choice
    refresh
    echo "The editor is off your application menu again."
    ;;
*)
    echo "usage: $0 install|remove FOLDER" >&2
    exit 2
    ;;
esac
