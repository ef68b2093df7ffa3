# The phone version: the game as WebAssembly, packed with its page and assets into a folder to serve.

set(VELTHORN_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the folder to serve is written")

velthorn_library(platform/web engine)

add_executable(velthorn src/app/web_main.cc)
target_link_libraries(velthorn PRIVATE app platform_web)
target_link_options(velthorn PRIVATE --bind --no-entry -sMODULARIZE -sEXPORT_ES6 -sENVIRONMENT=web
                    -sALLOW_MEMORY_GROWTH -sFILESYSTEM=0)

# The Vorbis decoder for browsers without one: a module of its own, loaded only where it is wanted.
find_path(STB_INCLUDE_DIR stb_vorbis.h REQUIRED NO_CMAKE_FIND_ROOT_PATH PATHS /usr/include/stb)
add_executable(vorbis src/platform/web/vorbis_main.cc)
target_include_directories(vorbis SYSTEM PRIVATE ${STB_INCLUDE_DIR})
# It holds one file and the decoder's state, and grows for a larger file.
target_link_options(vorbis PRIVATE --no-entry -sMODULARIZE -sEXPORT_ES6 -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH
                    -sINITIAL_MEMORY=2097152 -sTOTAL_STACK=262144 -sFILESYSTEM=0)

find_program(NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_file(TITLE_FONT LeagueSpartan-Bold.otf REQUIRED NO_CMAKE_FIND_ROOT_PATH
          PATHS /usr/share/fonts/opentype/league-spartan)
find_file(PROSE_FONT Cabin-Medium.otf REQUIRED NO_CMAKE_FIND_ROOT_PATH PATHS /usr/share/fonts/opentype/cabin)

add_custom_target(site ALL
  COMMAND ${NODE} tools/web/pack.mjs ${VELTHORN_SITE} $<TARGET_FILE_DIR:velthorn> ${TITLE_FONT} ${PROSE_FONT}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  VERBATIM)
add_dependencies(site velthorn vorbis)
