# SPDX-License-Identifier: MIT
# What `cmake --install` (and so the .deb) puts under the prefix:
#   games/emberfrost                         the program (CMAKE_INSTALL_BINDIR)
#   share/emberfrost/assets/                 its assets, found relative to the program
#   share/applications/ID.desktop            the desktop entry, ID the AppStream id below
#   share/metainfo/ID.metainfo.xml           the AppStream metadata software centres list it by
#   share/icons/hicolor/{NxN,scalable}/apps/ the icon (PNGs and the SVG, drawn at build time)
#   share/man/man6/emberfrost.6.gz           the manual page (written at build time)
#   share/doc/emberfrost/                    README, the changelogs, the copyright file
#   share/lintian/overrides/emberfrost       what lintian need not say of this package, and why

# The reverse-DNS id software centres know the game by, and the project's home page (the
# AppStream screenshots are published under it, in screenshots/).
set(EF_APP_ID "com.example.emberfrost" CACHE STRING "The AppStream component id (reverse DNS)")
set(EF_HOMEPAGE "https://example.com/emberfrost" CACHE STRING "The project's home page")

install(TARGETS emberfrost RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# A stripped program also loses the compiler's .comment section, as Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/emberfrost\" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR \"objcopy could not remove the .comment section\")
    endif()
  endif()")
install(DIRECTORY assets/ DESTINATION "${EF_ASSETS_INSTALL_DIR}")
install(FILES packaging/emberfrost.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" RENAME "${EF_APP_ID}.desktop")
install(DIRECTORY "${CMAKE_BINARY_DIR}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${CMAKE_BINARY_DIR}/man/emberfrost.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# The AppStream metadata takes the version, the release date and the id from here.
configure_file(packaging/emberfrost.metainfo.xml.in "${CMAKE_BINARY_DIR}/metainfo/${EF_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/metainfo/${EF_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The documents: the installed game's README (not the source tree's, which speaks of building),
# the upstream and the Debian changelog (compressed, as Debian keeps them), the copyright file.
foreach(log IN ITEMS "CHANGELOG.md;changelog" "packaging/changelog.Debian;changelog.Debian")
  list(GET log 0 from)
  list(GET log 1 to)
  set(gz "${CMAKE_BINARY_DIR}/doc/${to}.gz")
  add_custom_command(OUTPUT "${gz}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/doc"
    COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_SOURCE_DIR}/${from}" "${CMAKE_BINARY_DIR}/doc/${to}"
    COMMAND gzip -9 -n -f "${CMAKE_BINARY_DIR}/doc/${to}"
    DEPENDS "${CMAKE_SOURCE_DIR}/${from}"
    VERBATIM)
  list(APPEND EF_DOC_FILES "${gz}")
endforeach()
add_custom_target(emberfrost_docs ALL DEPENDS ${EF_DOC_FILES})
install(FILES ${EF_DOC_FILES} DESTINATION "${CMAKE_INSTALL_DOCDIR}")
configure_file(packaging/copyright.in "${CMAKE_BINARY_DIR}/doc/copyright" @ONLY)
install(FILES packaging/README "${CMAKE_BINARY_DIR}/doc/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES packaging/lintian-overrides DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME emberfrost)

# The changelogs' newest entries must be this version: a release changes all three together.
file(STRINGS CHANGELOG.md ef_upstream_entry REGEX "^## " LIMIT_COUNT 1)
if(NOT ef_upstream_entry MATCHES "^## ${PROJECT_VERSION} \\(${EF_RELEASE_DATE}\\)$")
  message(FATAL_ERROR "CHANGELOG.md: the newest entry is \"${ef_upstream_entry}\", not \"## ${PROJECT_VERSION} (${EF_RELEASE_DATE})\"")
endif()
file(STRINGS packaging/changelog.Debian ef_debian_entry LIMIT_COUNT 1)
if(NOT ef_debian_entry MATCHES "^emberfrost \\(${PROJECT_VERSION}-[0-9]+\\) ")
  message(FATAL_ERROR "packaging/changelog.Debian: the newest entry \"${ef_debian_entry}\" is not version ${PROJECT_VERSION}-N")
endif()
string(REGEX REPLACE "^emberfrost \\(${PROJECT_VERSION}-([0-9]+)\\).*" "\\1" EF_DEBIAN_REVISION "${ef_debian_entry}")
