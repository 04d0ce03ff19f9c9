# SPDX-License-Identifier: MIT
# Writes the game's version into a C++ file (script mode; the build runs it every time):
#   cmake -DSOURCE_DIR=... -DVERSION=X.Y.Z -DOUT=Version.cpp -P packaging/Version.cmake
# VERSION is the project's version from CMakeLists.txt, the one place it is set. A release is the
# commit tagged vX.Y.Z: built from it, from a tarball or without git, the version is X.Y.Z. In a
# git tree past the tag (or with changes not committed) git describe tells where the tree is:
# X.Y.Z+N.gHASH (N commits since the tag), X.Y.Z+gHASH with no tag yet, ".dirty" for changes.
# The file is rewritten only when the version changes, so an unchanged build compiles nothing.
set(version "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --tags --long --dirty --match "v[0-9]*"
    OUTPUT_VARIABLE described RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed AND described MATCHES "^v(.+)-([0-9]+)-g([0-9a-f]+)(-dirty)?$")
    set(tag "${CMAKE_MATCH_1}")
    set(since "${CMAKE_MATCH_2}")
    set(hash "${CMAKE_MATCH_3}")
    set(dirty "${CMAKE_MATCH_4}")
    if(NOT tag VERSION_EQUAL VERSION AND NOT tag VERSION_LESS VERSION)
      message(WARNING "the newest tag v${tag} is newer than the project's version ${VERSION} (CMakeLists.txt)")
    endif()
    if(NOT since EQUAL 0 OR NOT tag STREQUAL VERSION)
      set(version "${VERSION}+${since}.g${hash}")
    endif()
  else()
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --always --dirty
      OUTPUT_VARIABLE described RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT failed AND described MATCHES "^([0-9a-f]+)(-dirty)?$")
      set(version "${VERSION}+g${CMAKE_MATCH_1}")
      set(dirty "${CMAKE_MATCH_2}")
    endif()
  endif()
  if(dirty)
    string(APPEND version ".dirty")
  endif()
endif()
set(text "// Written by packaging/Version.cmake at build time.\n#include \"app/Version.h\"\n\nstd::string_view gameVersion() { return \"${version}\"; }\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
