# SPDX-License-Identifier: MIT
# The Debian package: `cpack` in a build folder writes emberfrost_VERSION-REVISION_ARCH.deb,
# installing under /usr what `cmake --install` installs (packaging/Install.cmake); the revision is
# the newest entry's in packaging/changelog.Debian. The shared-library dependencies are worked out
# by dpkg-shlibdeps from the binary; the font the game's text is drawn in is named here (it is a
# Debian package of its own, not shipped). scripts/build-deb.sh builds it with Debian's hardening
# flags (dpkg-buildflags).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME emberfrost)
set(CPACK_PACKAGE_VENDOR "Ember & Frost developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_DEBIAN_PACKAGE_RELEASE "${EF_DEBIAN_REVISION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description, in lines of less than 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "The fire character and the ice character share each level of this puzzle
platformer: steer one at a time, keep fire out of water and ice out of fire,
collect every diamond and bring both through the exit door. Buttons, gates,
levers, laser beams, bubbles, moving platforms and lifts need the two of them
to work together.

Forty levels, twenty easy and twenty normal; menus in Chinese and English. It
plays with the keyboard, the mouse or a touch screen.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${EF_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ember & Frost developers <maintainers@emberfrost.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
