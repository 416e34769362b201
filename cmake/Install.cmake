# Installing the game like any desktop program (`cmake --install`), and its Debian package
# (`cpack -G DEB`, see scripts/package). The program finds its assets relative to itself, so an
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
add_test(NAME install_layout COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check_install.sh ${CMAKE_BINARY_DIR}
  ${CMAKE_SOURCE_DIR})
set_tests_properties(install_layout PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

set(CPACK_PACKAGE_NAME skyrend)
set(CPACK_PACKAGE_VENDOR "The Skyrend developers")
set(CPACK_PACKAGE_CONTACT "The Skyrend developers <team@skyrend.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-view Second World War fighter-bomber action game")
set(CPACK_PACKAGE_DESCRIPTION "Fly a fighter-bomber over a battlefield that scrolls from left to right: take off,
work the throttle, the landing gear and the brakes, fight soldiers, guns, vehicles and a train with
machine guns, bombs and missiles, and land on the next runway before the fuel runs out. A campaign
of missions, eleven airplanes with their upgrades, fuel stations, boosters and a tutorial mission.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://skyrend.example/)
# The libraries come from the program's own links (dpkg-shlibdeps); the font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
