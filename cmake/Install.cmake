# Installing the game like any desktop program (`cmake --install`); the Debian package (debian/,
# scripts/package) installs through the same rules. The program finds its assets relative to itself, so an
# installed tree works under any prefix or DESTDIR; the configured data directory comes last.
include(GNUInstallDirs)

set(SKYREND_APP_ID example.skyrend.Skyrend)
set(SKYREND_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/skyrend)

# The default font is found through fontconfig when the font package's own path has none.
find_package(Fontconfig REQUIRED)
target_link_libraries(engine PUBLIC Fontconfig::Fontconfig)

file(RELATIVE_PATH SKYREND_ASSETS_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${SKYREND_INSTALL_DATADIR})
target_compile_definitions(app PRIVATE SKYREND_DATA_DIR="${CMAKE_INSTALL_PREFIX}/${SKYREND_INSTALL_DATADIR}"
  SKYREND_ASSETS_FROM_PROGRAM="${SKYREND_ASSETS_FROM_PROGRAM}")

# In the build tree the program finds the source's assets through a relative link beside it, so a
# build tree moved together with its sources keeps working.
get_target_property(skyrend_output_dir skyrend RUNTIME_OUTPUT_DIRECTORY)
if(NOT skyrend_output_dir)
  set(skyrend_output_dir ${CMAKE_BINARY_DIR})
endif()
if(NOT EXISTS ${skyrend_output_dir}/assets AND NOT IS_SYMLINK ${skyrend_output_dir}/assets)
  file(RELATIVE_PATH skyrend_assets_link ${skyrend_output_dir} ${CMAKE_SOURCE_DIR}/assets)
  file(CREATE_LINK ${skyrend_assets_link} ${skyrend_output_dir}/assets SYMBOLIC)
endif()

# The window's icon: the 64 px one of the icon set, as bytes in the program.
set(SKYREND_WINDOW_ICON ${CMAKE_SOURCE_DIR}/dist/icons/hicolor/64x64/apps/${SKYREND_APP_ID}.png)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SKYREND_WINDOW_ICON})
file(READ ${SKYREND_WINDOW_ICON} skyrend_icon_hex HEX)
string(LENGTH "${skyrend_icon_hex}" skyrend_icon_length)
math(EXPR skyrend_icon_size "${skyrend_icon_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," skyrend_icon_bytes "${skyrend_icon_hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
       skyrend_icon_bytes "${skyrend_icon_bytes}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/WindowIcon.cpp CONTENT "// Written by cmake/Install.cmake from dist/icons.
#include \"app/WindowIcon.h\"

namespace app {
const unsigned char kWindowIconPng[] = {
${skyrend_icon_bytes}};
const size_t kWindowIconPngSize = ${skyrend_icon_size};
}  // namespace app
" @ONLY)
target_sources(app PRIVATE ${CMAKE_BINARY_DIR}/generated/WindowIcon.cpp)

# Debian wants its manual pages compressed, without a time stamp in the gzip header.
set(SKYREND_MANPAGE_GZ ${CMAKE_BINARY_DIR}/skyrend.6.gz)
add_custom_command(OUTPUT ${SKYREND_MANPAGE_GZ}
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/dist/skyrend.6 > ${SKYREND_MANPAGE_GZ}
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/skyrend.6 VERBATIM)
add_custom_target(skyrend_manpage ALL DEPENDS ${SKYREND_MANPAGE_GZ})

install(TARGETS skyrend RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${SKYREND_INSTALL_DATADIR}
  PATTERN README.md EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${SKYREND_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${SKYREND_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/dist/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${SKYREND_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The installed program, run from a temporary DESTDIR with no source tree in reach.
if(SKYREND_TESTS)
  add_test(NAME install_layout COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check_install.sh ${CMAKE_BINARY_DIR}
    ${CMAKE_SOURCE_DIR})
  set_tests_properties(install_layout PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  # The manual page names every option of --help and every scenario step, and no other.
  add_test(NAME manual_matches_help COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/install/check_manual.py
    $<TARGET_FILE:skyrend> ${CMAKE_SOURCE_DIR})
endif()
