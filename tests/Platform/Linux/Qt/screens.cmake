# Tests of the Qt/D-Bus/X11 backends of this area (add to tavrin_system_backends_tests).
target_sources(tavrin_system_backends_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QtPointerMonitorTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtScreenCoordinatesTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtScrollWheelMonitorTests.cpp
)

# Screens and the pointer on a real X server: a private Xvfb per test process.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TavrinScreensX11Tests REQUIRED IMPORTED_TARGET xcb xcb-xtest)
tavrin_add_tests(tavrin_screens_x11_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/QtPointerMonitorX11Tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtScreensX11Tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XvfbServer.cpp
    ${CMAKE_SOURCE_DIR}/tests/Support/QtTestApp.cpp
  LIBS tavrin_core tavrin_platform_qt tavrin_platform_testing PkgConfig::TavrinScreensX11Tests)
