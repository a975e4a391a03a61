#!/usr/bin/env bash
# Runs a program in ja_JP.UTF-8, made in a folder of its own (LOCPATH) from the C library's
# locale sources, as a Japanese player's session has it.
#   in_japanese_locale.sh PROGRAM [ARGS...]
set -euo pipefail
locales="$(mktemp -d)"
trap 'rm -rf "$locales"' EXIT
localedef -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8" >/dev/null 2>&1 ||
    [[ -e "$locales/ja_JP.UTF-8/LC_CTYPE" ]] || {
    echo "cannot make the locale ja_JP.UTF-8 (Debian's locales package missing?)" >&2
    exit 1
}
LOCPATH="$locales" env -u LC_ALL -u LC_CTYPE -u LANGUAGE LANG=ja_JP.UTF-8 "$@"
