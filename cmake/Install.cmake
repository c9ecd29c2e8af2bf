# What `cmake --install` puts in place, and the Debian package CPack makes of it
# (`cpack -G DEB` in the build folder). Tests, benchmarks and the tools stay in the build.
set(PLIMBERSTONE_ID org.plimberstone.Plimberstone)
set(DESKTOP ${CMAKE_SOURCE_DIR}/tools/desktop)

install(TARGETS plimberstone plimberstone-room RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY data/ DESTINATION ${PLIMBERSTONE_INSTALL_DATADIR})
install(FILES ${DESKTOP}/${PLIMBERSTONE_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DESKTOP}/${PLIMBERSTONE_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DESKTOP}/${PLIMBERSTONE_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${DESKTOP}/${PLIMBERSTONE_ID}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${DESKTOP}/plimberstone.6 ${DESKTOP}/plimberstone-room.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The package grants no privilege (no maintainer scripts); dpkg removes every file it put.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plimberstone)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cue-sports game: snooker, pool and nine-ball seen from above")
set(CPACK_PACKAGE_DESCRIPTION "Full and short snooker, eight-ball pool, nine-ball and tables of your own
design, with real-time ball physics, a referee for each game, a computer opponent at three skill
levels, and two players at one computer or over a network; with a waiting-room server.")
set(CPACK_PACKAGE_CONTACT "Plimberstone maintainers <maintainers@plimberstone.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windowing platforms, which Qt only recommends: the game cannot show a window without them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The install test of qt_tests installs the room server too.
if(TARGET qt_tests)
  add_dependencies(qt_tests plimberstone-room)
endif()
add_test(NAME installed_desktop_files_validate
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/install_files_test.sh ${DESKTOP})
add_test(NAME secure_execution_takes_no_low_port_from_the_environment
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/secure_execution_test.sh $<TARGET_FILE:plimberstone>)
set_tests_properties(installed_desktop_files_validate secure_execution_takes_no_low_port_from_the_environment
                     PROPERTIES SKIP_RETURN_CODE 77)
