find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2>=2.0.18 SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)

velthorn_library(platform/disk engine)
target_link_libraries(platform_disk PRIVATE PkgConfig::SDL2)
velthorn_library(platform/headless platform_disk)
velthorn_library(platform/sdl platform_disk PkgConfig::SDL2 PkgConfig::SDL2_MIXER)

add_executable(velthorn src/app/desktop_main.cc)
target_link_libraries(velthorn PRIVATE app platform_sdl)
target_compile_definitions(velthorn PRIVATE VELTHORN_VERSION="${PROJECT_VERSION}")

# A program looks for the assets beside itself, then where they are installed.
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)
file(RELATIVE_PATH installed_assets ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/velthorn)
target_compile_definitions(platform_disk PRIVATE VELTHORN_INSTALLED_ASSETS="${installed_assets}")

install(TARGETS velthorn)
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velthorn)
install(FILES assets/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps RENAME velthorn.png)
install(FILES THIRD_PARTY.md TYPE DOC)
install(FILES cmake/velthorn.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
