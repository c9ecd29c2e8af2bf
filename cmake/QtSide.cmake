# The Qt side: the platform layer, drawing and sound and the main window (network play is
# the netcore library it links), built as one library so that the game and its tests link the same code.
find_package(Qt6 REQUIRED COMPONENTS Widgets Network Multimedia)
set(CMAKE_AUTOMOC ON)

list(FILTER QT_SIDE_SOURCES EXCLUDE REGEX ".*/app/main\\.cpp$")
file(GLOB QT_SIDE_HEADERS CONFIGURE_DEPENDS platform/*.h graphics/*.h app/*.h)
add_library(qtside STATIC ${QT_SIDE_SOURCES} ${QT_SIDE_HEADERS})
target_include_directories(qtside PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(qtside PUBLIC engine netcore Qt6::Widgets Qt6::Network Qt6::Multimedia)
target_compile_definitions(qtside PRIVATE PLIMBERSTONE_INSTALLED_DATA="${PLIMBERSTONE_INSTALLED_DATA}")
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(XCB QUIET IMPORTED_TARGET xcb)
  if(XCB_FOUND)
    target_link_libraries(qtside PUBLIC PkgConfig::XCB)
    target_compile_definitions(qtside PUBLIC PLIMBERSTONE_HAVE_XCB=1)
  endif()
endif()

if(EXISTS ${CMAKE_SOURCE_DIR}/app/main.cpp)
  add_executable(plimberstone app/main.cpp)
  target_link_libraries(plimberstone PRIVATE qtside)
  target_compile_definitions(plimberstone PRIVATE PLIMBERSTONE_VERSION="${PROJECT_VERSION}")
  # Qt's own paths on this system, as a qt.conf compiled into the game: run with privilege,
  # the game reads this one and none beside it (app/main.cpp).
  configure_file(${CMAKE_SOURCE_DIR}/platform/system_qt.conf.in ${CMAKE_BINARY_DIR}/system_qt/qt.conf @ONLY)
  qt_add_resources(plimberstone system_qt_paths PREFIX /qt/etc BASE ${CMAKE_BINARY_DIR}/system_qt
                   FILES ${CMAKE_BINARY_DIR}/system_qt/qt.conf)
endif()

# Window, drawing, sound and network tests run under the offscreen platform.
file(GLOB QT_TEST_SOURCES CONFIGURE_DEPENDS tests/platform/*.cpp tests/graphics/*.cpp
     tests/app/*.cpp)
if(QT_TEST_SOURCES)
  add_executable(qt_tests ${QT_TEST_SOURCES} tests/support/headless_ports.cpp)
  target_include_directories(qt_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(qt_tests PRIVATE qtside GTest::gtest GTest::gmock)
  # The end-to-end test starts the game itself on the project's data folder.
  target_compile_definitions(qt_tests PRIVATE PLIMBERSTONE_DATA_DIR="${CMAKE_SOURCE_DIR}/data/")
  # The install test installs this build tree into a folder of its own.
  target_compile_definitions(qt_tests PRIVATE PLIMBERSTONE_BUILD_DIR="${CMAKE_BINARY_DIR}"
                                              PLIMBERSTONE_CMAKE="${CMAKE_COMMAND}")
  if(TARGET plimberstone)
    add_dependencies(qt_tests plimberstone)
  endif()
  gtest_discover_tests(qt_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()

# The secure start's test: an image plugin placed where the game run with privilege must not
# look for plugins, and Qt's plugin folder on this system.
add_library(marker_plugin MODULE tests/tools/marker_plugin/marker_plugin.cpp)
target_link_libraries(marker_plugin PRIVATE Qt6::Gui)
set(QT_SYSTEM_PLUGINS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})

# Drawing benchmarks: the table view drawn and presented as a shot animates it, and an
# aiming move. bench/graphics_step.cpp holds the main of them all.
if(EXISTS ${CMAKE_SOURCE_DIR}/bench/graphics_step.cpp)
  find_package(benchmark REQUIRED)
  file(GLOB GRAPHICS_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/graphics_*.cpp)
  add_executable(graphics_bench ${GRAPHICS_BENCH_SOURCES})
  target_link_libraries(graphics_bench PRIVATE qtside benchmark::benchmark)
endif()
