# SPDX-License-Identifier: MIT
# The web build (the `web` preset; scripts/build-web.sh drives it): the game compiled to
# WebAssembly with emscripten against the libraries of scripts/web/deps.sh. What the web needs
# and the desktop does not stays here and in src/platform/backend/web/ and src/app/web/.
#
#   emberfrost_page  the page's game (build/web/page/emberfrost.{js,wasm,data}): the browser's
#                    frame loop, saves in IndexedDB, the page's host
#   emberfrost       the command-line driver, for node (the real file system): the recorded
#                    solutions are replayed with it as with the native build
#   emberfrost_icon  the icon renderer, for node: the site's icons

if(NOT CMAKE_PREFIX_PATH)
  message(FATAL_ERROR "The web build needs its libraries' prefix: run scripts/build-web.sh, or "
    "EF_WEB_PREFIX=\"$(scripts/web/deps.sh | tail -1)\" cmake --preset web")
endif()

set(EF_WEB_SEAM "${CMAKE_SOURCE_DIR}/src/platform/backend/web")
# What the web toolchain's libraries lack (the coroutine header, floating-point charconv, a few
# C functions) comes from the seam's compat folder, seen first by every file.
add_compile_options(-fexceptions "SHELL:-include ${EF_WEB_SEAM}/compat/WebCompat.h" -Wno-deprecated-experimental-coroutine)
include_directories(BEFORE SYSTEM "${EF_WEB_SEAM}/compat")
# libc++ 13 cannot constant-initialise a std::vector; the two class-wide vectors that ask for it
# are then initialised before main, which is what constinit checks natively.
add_compile_definitions(constinit=)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576)

# The preloaded font: the CJK font cut to the characters the game's texts use.
set(EF_WEB_FONT_SOURCE "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH "The font the web build cuts its own from")
# Debian's python, which has Debian's fontTools (python3-fonttools).
set(EF_WEB_PYTHON "/usr/bin/python3" CACHE FILEPATH "The python that cuts the font")

function(ef_web_targets)
  target_sources(ef_platform PRIVATE "${EF_WEB_SEAM}/compat/WebLibc.cpp")

  file(GLOB seam CONFIGURE_DEPENDS "${EF_WEB_SEAM}/*.cpp")
  add_library(ef_web STATIC ${seam})
  target_link_libraries(ef_web PUBLIC ef_sdl)

  # Node runs the driver and the icon renderer on the machine's own files.
  foreach(tool emberfrost emberfrost_icon)
    target_link_options(${tool} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
  endforeach()

  file(GLOB_RECURSE texts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*.json" "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
  set(font "${CMAKE_BINARY_DIR}/font/wqy-microhei.ttc")
  add_custom_command(OUTPUT "${font}"
    COMMAND "${EF_WEB_PYTHON}" "${CMAKE_SOURCE_DIR}/scripts/web/cut-font.py" "${EF_WEB_FONT_SOURCE}" "${font}" "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_SOURCE_DIR}/src"
    DEPENDS ${texts} "${CMAKE_SOURCE_DIR}/scripts/web/cut-font.py"
    COMMENT "Cutting the font to the game's characters")
  add_custom_target(ef_web_font DEPENDS "${font}")

  # Options with a '$' or commas go through a response file: the shell that runs the link
  # command would take the '$' for a variable.
  set(rsp "${CMAKE_BINARY_DIR}/page-link.rsp")
  file(WRITE "${rsp}"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n"
    "-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"cwrap\",\"UTF8ToString\",\"FS\"]\n")
  file(GLOB page CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/app/web/*.cpp")
  add_executable(emberfrost_page ${page})
  target_link_libraries(emberfrost_page PRIVATE ef_app ef_web)
  add_dependencies(emberfrost_page ef_web_font)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  # A changed asset or font is preloaded again: the link depends on them.
  string(REPLACE ";" "\;" assetList "${assets};${font}")
  set_target_properties(emberfrost_page PROPERTIES OUTPUT_NAME emberfrost RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/page"
    LINK_DEPENDS "${assetList}")
  target_link_options(emberfrost_page PRIVATE -sENVIRONMENT=web -lidbfs.js "@${rsp}"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${font}@${EF_WEB_FONT_SOURCE}")
endfunction()
cmake_language(DEFER CALL ef_web_targets)
