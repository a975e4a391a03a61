# The two Debian packages, made by CPack from the project's install rules, one per install
# component: syscfg, the command-line program alone (no Qt, no fonts, no pkexec), for terminals and
# SSH sessions; and syseditor, the window and the save helper, which depends on syscfg.
set(SYSEDITOR_DEB_MAINTAINER "syseditor packager not set <maintainer-unset@syseditor.invalid>"
    CACHE STRING "The packages' Maintainer: Name <address> of whoever builds and ships them")
# The Debian revision: the packaging's own version for one release of the programs.
set(SYSEDITOR_DEB_REVISION 1)
set(debian_version ${PROJECT_VERSION}-${SYSEDITOR_DEB_REVISION})

# The changelog kept beside this file starts with the entry for this version; a release that bumps
# one but not the other stops here.
file(STRINGS changelog.in changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^syseditor \\(${debian_version}\\) ")
    message(FATAL_ERROR "packaging/linux/changelog.in does not start with an entry for "
        "${debian_version}: ${changelog_head}")
endif()
set(MAINTAINER ${SYSEDITOR_DEB_MAINTAINER})
configure_file(changelog.in changelog @ONLY)
add_custom_command(OUTPUT changelog.Debian.gz
    COMMAND gzip -9 --no-name --force --stdout changelog > changelog.Debian.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS changelog.Debian.gz)
# The licence goes with every installation; the Debian changelog and lintian's notes only into
# the packages (CPack installs component by component, which takes them in).
foreach(package syseditor syscfg)
    install(FILES copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${package})
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${package} EXCLUDE_FROM_ALL)
    install(FILES lintian-overrides.${package} RENAME ${package}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT ${package}
        EXCLUDE_FROM_ALL)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL syseditor syscfg)
set(CPACK_PACKAGE_NAME syseditor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${SYSEDITOR_DEB_REVISION})
set(CPACK_PACKAGE_CONTACT ${SYSEDITOR_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SOURCE syseditor)

set(CPACK_DEBIAN_SYSEDITOR_PACKAGE_NAME syseditor)
set(CPACK_DEBIAN_SYSEDITOR_DESCRIPTION "editor for the Kelvra game client's system.cfg
The Kelvra game client keeps its settings in system.cfg in a stored form of
its own that an ordinary text editor cannot read or change. This editor
decodes the file, shows it as text and writes the edits back in the stored
form. A save never leaves a half-written file behind; when the game's folder
belongs to the administrator, the save asks for the password through pkexec.")
set(CPACK_DEBIAN_SYSCFG_PACKAGE_NAME syscfg)
set(CPACK_DEBIAN_SYSCFG_DESCRIPTION "command-line tool for the Kelvra game client's system.cfg
The Kelvra game client keeps its settings in system.cfg in a stored form of
its own that an ordinary text editor cannot read or change. syscfg shows the
file as text, gets and sets single settings, and stores text back in the
stored form, for scripts, launchers and terminals; a write never leaves a
half-written file behind. It needs no desktop and works over SSH.")

# Paths compiled into the programs (the save helper's, the polkit action's) are the ones the
# package installs to: the package takes the build's own prefix rather than CPack's default.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# Stripped as Debian strips, by the script below, rather than by CPack's plain strip.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip_programs.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps finds the libraries the programs link (Qt 6, libxcb, the C++ library); these are
# the parts the editor loads or runs without linking: syscfg, Qt's X11 platform plugin, pkexec for
# the save into a protected folder, and the window's faces (Wine's Tahoma, Open Sans). pkexec needs
# an agent of the desktop's to ask for the password, which desktops bring along.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_SYSEDITOR_PACKAGE_DEPENDS
    "syscfg (= ${debian_version}), qt6-qpa-plugins, pkexec, fonts-wine, fonts-open-sans")
# Where no desktop brings an agent, apt takes the first alternative: lxpolkit, the smallest agent
# on a bare bookworm beside the editor (45 packages, 75 MB; the next, policykit-1-gnome, 59 and
# 98 MB), where the virtual package alone let apt choose ukui-polkit (168 packages, 347 MB).
# Japanese, Chinese and Korean letters need a font that has them: fonts-wqy-microhei is the
# lightest of Debian 12's that covers all four scripts (a 1.6 MB download, 5 MiB installed, no
# dependencies; Droid Fallback, 1.8 MB, misses Simplified Chinese, Noto CJK is 57 MB). A desktop
# with Noto CJK already has what the second alternative asks for, and gets nothing more.
# Qt's own words in the open dialog come from qt6-translations-l10n (13 MB installed, all of
# Qt's languages); without it the dialog speaks English beside the program's own texts.
set(CPACK_DEBIAN_SYSEDITOR_PACKAGE_RECOMMENDS
    "lxpolkit | polkit-1-auth-agent, fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")

include(CPack)
