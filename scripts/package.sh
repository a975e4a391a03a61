#!/usr/bin/env bash
# Builds what a player downloads, into packages/: the Debian packages syseditor and syscfg
# (through CPack), the portable Linux folder as a .tar.xz (Debian's Qt libraries beside the
# programs) and, for Windows, the zip and the installer (through NSIS), all with the version
# of the top-level CMakeLists.txt. SYSEDITOR_SCREENSHOT_URL, when set, is the public address of
# docs/screenshot.png that the software catalogue shows; SYSEDITOR_DEB_MAINTAINER, when set, the
# Debian packages' maintainer ("Name <address>"); SYSEDITOR_WERROR=ON (the test command's
# setting) makes compiler warnings errors.
#   scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --package
release=(-DCMAKE_BUILD_TYPE=Release -DSYSEDITOR_WERROR="${SYSEDITOR_WERROR:-OFF}"
    -DSYSEDITOR_BUILD_TESTS=OFF
    -DSYSEDITOR_BUILD_BENCH=OFF)
rm -rf packages
mkdir packages

echo "== the Debian packages"
# Installed under /usr, where the package puts it: the programs know their helpers' paths.
maintainer=()
if [[ -n "${SYSEDITOR_DEB_MAINTAINER:-}" ]]; then
    maintainer=(-DSYSEDITOR_DEB_MAINTAINER="$SYSEDITOR_DEB_MAINTAINER")
fi
scripts/build.sh build-package-linux "${release[@]}" -DCMAKE_INSTALL_PREFIX=/usr \
    -DSYSEDITOR_SCREENSHOT_URL="${SYSEDITOR_SCREENSHOT_URL:-}" "${maintainer[@]}"
(cd build-package-linux && cpack -B cpack >/dev/null)
cp build-package-linux/cpack/*.deb packages/

echo "== the portable Linux download"
scripts/build.sh build-package-portable "${release[@]}" -DSYSEDITOR_PORTABLE=ON
packaging/portable/make_tarball.sh build-package-portable packages

echo "== the Windows zip and installer"
scripts/build.sh build-package-windows "${release[@]}" \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
cmake --build build-package-windows --target windows_packages
cp build-package-windows/syseditor-*-windows-x64.zip build-package-windows/syseditor-*-windows-x64-setup.exe \
    packages/

ls -l packages
