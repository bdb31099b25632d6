# Tests of the Qt/D-Bus/X11 backends of this area (add to tavrin_system_backends_tests).
target_sources(tavrin_system_backends_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PrivateServer.cpp
)

# The global shortcut against an X server of its own, in a process of its own:
# the one QApplication of the process runs on the xcb platform there.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TAVRIN_POWER_XTEST REQUIRED IMPORTED_TARGET xcb-xtest)
tavrin_add_tests(tavrin_shortcut_x11_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GlobalShortcutX11Tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrivateServer.cpp
    ${CMAKE_SOURCE_DIR}/tests/Support/QtTestApp.cpp
    ${CMAKE_SOURCE_DIR}/tests/Support/FoundationFixtures.cpp
  LIBS tavrin_core tavrin_platform_qt tavrin_platform_testing PkgConfig::TAVRIN_POWER_XTEST)
target_sources(tavrin_system_backends_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PowerDBusBackendsTests.cpp
)
target_sources(tavrin_system_backends_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SysfsPowerSourcesTests.cpp
)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/SysfsPowerSourcesTests.cpp PROPERTIES
  COMPILE_DEFINITIONS "TAVRIN_POWER_SUPPLY_FIXTURES=\"${CMAKE_CURRENT_LIST_DIR}/../Fixtures/power_supply\"")
