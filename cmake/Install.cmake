# What `cmake --install` puts in place, and the Debian package CPack makes of it
# (`cpack -G DEB` in the build folder). Tests, benchmarks and the tools stay in the build.
set(PLIMBERSTONE_ID org.plimberstone.Plimberstone)
set(DESKTOP ${CMAKE_SOURCE_DIR}/tools/desktop)
set(PACKAGE ${CMAKE_SOURCE_DIR}/tools/package)
set(PLIMBERSTONE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/plimberstone)
# The package's maintainer: the project has no address of its own, so this is the identity its
# history is committed under.
set(PLIMBERSTONE_MAINTAINER "Plimberstone maintainers <maintainers@users.noreply.c-seed-9947a303.example>")

install(TARGETS plimberstone plimberstone-room RUNTIME DESTINATION ${PLIMBERSTONE_INSTALL_BINDIR})
install(DIRECTORY data/ DESTINATION ${PLIMBERSTONE_INSTALL_DATADIR} PATTERN README.md EXCLUDE)
# The menu starts the game through a small launcher (through authbind when it is there) named
# by its full path, known only when installing (`cmake --install --prefix` may change it).
set(MENU_OUT ${CMAKE_BINARY_DIR}/install-time)
install(CODE "
  set(PLIMBERSTONE_GAME \"\${CMAKE_INSTALL_PREFIX}/${PLIMBERSTONE_INSTALL_BINDIR}/plimberstone\")
  set(PLIMBERSTONE_MENU \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/plimberstone/plimberstone-menu\")
  configure_file(${PACKAGE}/plimberstone-menu.in ${MENU_OUT}/plimberstone-menu @ONLY)
  configure_file(${DESKTOP}/${PLIMBERSTONE_ID}.desktop ${MENU_OUT}/${PLIMBERSTONE_ID}.desktop @ONLY)
  execute_process(COMMAND sh ${PACKAGE}/changelog.sh ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION}
                          \"${PLIMBERSTONE_MAINTAINER}\" ${MENU_OUT}/changelog.gz
                  COMMAND_ERROR_IS_FATAL ANY)")
install(PROGRAMS ${MENU_OUT}/plimberstone-menu DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/plimberstone)
install(FILES ${MENU_OUT}/${PLIMBERSTONE_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DESKTOP}/${PLIMBERSTONE_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DESKTOP}/${PLIMBERSTONE_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${DESKTOP}/${PLIMBERSTONE_ID}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
# The manual pages, gzipped as Debian ships them.
set(MAN_PAGES)
foreach(page plimberstone.6 plimberstone-room.6)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND gzip -9n -c ${DESKTOP}/${page} > ${CMAKE_BINARY_DIR}/man/${page}.gz
                     DEPENDS ${DESKTOP}/${page})
  list(APPEND MAN_PAGES ${CMAKE_BINARY_DIR}/man/${page}.gz)
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${MAN_PAGES})
add_dependencies(plimberstone manual_pages)
install(FILES ${MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGE}/copyright ${MENU_OUT}/changelog.gz DESTINATION ${PLIMBERSTONE_DOCDIR})
if(PLIMBERSTONE_GAMES_LAYOUT)
  install(FILES ${PACKAGE}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME plimberstone)
endif()

# The package grants no privilege (no maintainer scripts); dpkg removes every file it put.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plimberstone)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cue-sports game: snooker, pool and nine-ball seen from above")
set(CPACK_PACKAGE_DESCRIPTION "Full and short snooker, eight-ball pool, nine-ball and tables of your own
design, with real-time ball physics, a referee for each game, a computer
opponent at three skill levels, and two players at one computer or over a
network; with a waiting-room server.")
set(CPACK_PACKAGE_CONTACT "${PLIMBERSTONE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windowing platforms, which Qt only recommends: the game cannot show a window without them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# authbind lets the game listen on port 1001 (the menu starts it through authbind).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS authbind)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The install test of qt_tests installs the room server too.
if(TARGET qt_tests)
  add_dependencies(qt_tests plimberstone-room)
endif()
add_test(NAME installed_desktop_files_validate
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/install_files_test.sh ${DESKTOP} ${PACKAGE})
add_test(NAME secure_execution_takes_no_low_port_from_the_environment
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/secure_execution_test.sh $<TARGET_FILE:plimberstone>)
add_test(NAME help_and_version_need_no_display
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/information_options_test.sh
                 $<TARGET_FILE:plimberstone> $<TARGET_FILE:plimberstone-room> ${PROJECT_VERSION})
add_test(NAME secure_execution_loads_qt_plugins_from_the_system_only
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/secure_plugin_path_test.sh $<TARGET_FILE:plimberstone>
                 $<TARGET_FILE:marker_plugin> ${QT_SYSTEM_PLUGINS} ${CMAKE_SOURCE_DIR}/data/)
set_tests_properties(installed_desktop_files_validate secure_execution_takes_no_low_port_from_the_environment
                     secure_execution_loads_qt_plugins_from_the_system_only
                     PROPERTIES SKIP_RETURN_CODE 77)
