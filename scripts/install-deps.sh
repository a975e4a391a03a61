#!/usr/bin/env bash
# Installs, from Debian's archive, whatever the editor needs and is missing.
#   scripts/install-deps.sh          to build and run the editor
#   scripts/install-deps.sh --tests  to build and run the tests and benchmarks as well
#   scripts/install-deps.sh --screenshot  to take the README's screenshot
#   scripts/install-deps.sh --package     to make the Debian package and the Windows downloads
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-qpa-plugins libxcb1-dev
    libfontconfig-dev nettle-dev nlohmann-json3-dev fonts-dejavu-core fonts-wine fonts-open-sans
    pkexec)
# gettext's tools check and compile the catalogues into the programs (msgfmt), make the
# pseudo-language of the tests (msginit, msgconv, msgfilter) and extract the texts (xgettext);
# msgfmt also merges the translations into the desktop entry, the metainfo, the file type and the
# polkit action, by the ITS rules of gettext, shared-mime-info and polkitd (pkexec's).
packages+=(gettext shared-mime-info)
# Qt's own words (the open dialog's) in the player's language.
packages+=(qt6-translations-l10n)
if [[ "${1:-}" == "--screenshot" ]]; then
    packages+=(xvfb xdotool x11-utils imagemagick)
fi
# CPack's Debian generator finds the programs with file and their libraries with dpkg-shlibdeps.
# The portable download's folder: patchelf points its programs at the libraries beside them, and
# xz packs it.
packaging=(dpkg-dev file nsis imagemagick g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    patchelf xz-utils)
if [[ "${1:-}" == "--package" ]]; then
    packages+=("${packaging[@]}")
fi
if [[ "${1:-}" == "--tests" ]]; then
    # The packages' tests: a throwaway Debian made with mmdebstrap, the desktop's validators.
    # lintian and hardening-check (devscripts) judge the Debian packages as a reviewer would;
    # icoutils reads the Windows programs' icons and resources back.
    packages+=("${packaging[@]}" mmdebstrap gpg mount desktop-file-utils appstream man-db unzip
        lintian devscripts icoutils)
    # polkit's own word on where it reads the actions, for the install test.
    packages+=(libpolkit-gobject-1-dev)
    # The sources of the locales that the code-page tests make for themselves, and the font the
    # editor's package recommends for Japanese, Chinese and Korean, which the window's test in a
    # Japanese locale needs.
    packages+=(locales fonts-wqy-microhei)
    packages+=(googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
        xvfb xdotool x11-utils x11-xserver-utils openbox strace acl attr e2fsprogs libxml2-utils
        imagemagick shared-mime-info
        g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64)
    # The `wine` command that the README starts the Windows editor with; wine64 alone brings only
    # wine64.
    packages+=(wine)
fi

# One question to dpkg for all of them, so that a machine with everything in place is done at once.
installed="$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
    awk '$NF == "installed" && $(NF-1) == "ok" {print $1}')" || true
missing=()
for package in "${packages[@]}"; do
    grep -qxF "$package" <<<"$installed" || missing+=("$package")
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

as_root=()
if ((EUID != 0)); then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
