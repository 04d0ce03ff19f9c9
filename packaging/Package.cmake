# The Debian package: `cpack` in a build folder writes emberfrost_VERSION_ARCH.deb, installing
# under /usr what `cmake --install` installs. The shared-library dependencies are worked out by
# dpkg-shlibdeps from the binary; the font the game's text is drawn in is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME emberfrost)
set(CPACK_PACKAGE_VENDOR "Ember & Frost developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "The fire character and the ice character share each level: steer one at a time, keep fire out of water and ice out of fire, collect every diamond and bring both through the exit door.")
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
