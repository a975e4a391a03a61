# The Debian package, made by CPack from whatever the project's install rules install.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME syseditor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the Kelvra game client's system.cfg")
set(CPACK_PACKAGE_DESCRIPTION
    "The Kelvra game client keeps its settings in system.cfg in a stored form of its own that an
ordinary text editor cannot read or change. This editor decodes the file, shows it as text and
writes the edits back in the stored form. A save never leaves a half-written file behind; when
the game's folder belongs to the administrator, the save asks for the password through pkexec.
The syscfg command does the same from the command line, for scripts and launchers.")
# The project has no mailing address of its own; the field is required.
set(CPACK_PACKAGE_CONTACT "Kelvra system.cfg editor maintainers")

# Paths compiled into the programs (the save helper's, the polkit action's) are the ones the
# package installs to: the package takes the build's own prefix rather than CPack's default.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps finds the libraries the programs link (Qt 6, libxcb); these are the parts they
# load or run without linking: Qt's X11 platform plugin, pkexec for the save into a protected
# folder, and the window's faces (Wine's Tahoma, Open Sans).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, pkexec, fonts-wine, fonts-open-sans")

include(CPack)
